#pragma once
// Machine parameter fields by name, for overrides given as text
// (brontel-cli --set byLineWidth=3). Values are taken as they come, as from a
// plotter: the dialog's ranges are not enforced here.
#include "machine/MachineParams.h"

#include <string>
#include <string_view>

namespace brontel {

enum class MachineParamSet { Applied, UnknownField, BadValue };

// `name` is a field name of the record (case-insensitive), `value` decimal
// text (integers for the integer fields; ipAddress also as a.b.c.d).
MachineParamSet SetMachineParam(MachineParams& mp, std::string_view name, std::string_view value);

bool IsMachineParamName(std::string_view name);

// The first field of the record outside its documented range, as
// "byLineWidth=0 (1~20)"; empty when every ranged field is inside.
std::string FirstOutOfRange(const MachineParams& mp);

} // namespace brontel
