#include "ParamStore.h"

#include "platform/FileUtil.h"

#include <vector>

namespace brontel::sim {

ParamStore::ParamStore(std::string outDir) : m_path(std::move(outDir) + "/params.bin") {}

MachineParams ParamStore::Load(uint32_t defaultAddress) const
{
    std::vector<uint8_t> bytes;
    MachineParams mp = StartupDefaults(defaultAddress);
    if (ReadWholeFile(m_path, bytes) && bytes.size() == kMachineParamsWireSize)
        FromWire(bytes, mp);
    return mp;
}

bool ParamStore::Save(const MachineParams& mp) const
{
    const auto wire = ToWire(mp);
    return WriteFileAtomic(m_path, wire.data(), wire.size());
}

} // namespace brontel::sim
