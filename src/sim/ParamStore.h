#pragma once
// The simulated plotter's own parameter record, kept in DIR/params.bin (the
// 52 bytes of the wire form) so that what the program writes survives a restart.
#include "machine/MachineParams.h"

#include <string>

namespace brontel::sim {

class ParamStore {
public:
    explicit ParamStore(std::string outDir);
    // The stored record, or the start-up defaults when there is none (or it is damaged).
    MachineParams Load(uint32_t defaultAddress) const;
    bool Save(const MachineParams& mp) const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace brontel::sim
