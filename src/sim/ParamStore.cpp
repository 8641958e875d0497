#include "ParamStore.h"

#include "SimFiles.h"

#include <cstring>
#include <vector>

namespace brontel::sim {

ParamStore::ParamStore(std::string outDir) : m_path(std::move(outDir) + "/params.bin") {}

wire::ParamRecord ParamStore::Load(uint32_t defaultAddress) const
{
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(m_path, bytes))
        if (const auto stored = wire::ParamRecord::Decode(bytes))
            return *stored;
    std::array<uint8_t, 4> ip {};
    std::memcpy(ip.data(), &defaultAddress, ip.size());
    return wire::ParamRecord::FactoryDefaults(ip);
}

bool ParamStore::Save(const wire::ParamRecord& record) const
{
    const auto bytes = record.Encode();
    return WriteFileAtomic(m_path, bytes.data(), bytes.size());
}

} // namespace brontel::sim
