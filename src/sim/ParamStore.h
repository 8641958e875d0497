#pragma once
// The simulated plotter's own parameter record, kept in DIR/params.bin (the
// 52 bytes of the wire form) so that what the program writes survives a restart.
#include "wire/ParamRecord.h"

#include <string>

namespace brontel::sim {

class ParamStore {
public:
    explicit ParamStore(std::string outDir);
    // The stored record, or the factory defaults when there is none (or it is damaged).
    // `defaultAddress` holds the octets in memory order, first octet first.
    wire::ParamRecord Load(uint32_t defaultAddress) const;
    bool Save(const wire::ParamRecord& record) const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace brontel::sim
