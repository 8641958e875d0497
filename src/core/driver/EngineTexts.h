#pragma once
// The texts the plot engine shows the operator. Language 0 gives the
// Chinese variant, every other language the English one.
#include <string>

namespace brontel {

inline constexpr char kEngineMessageTitle[] = "Brontel";

std::string OutOfSizeText(int language);
std::string SendCommandErrorText();
std::string StartPointText(int language, bool ok);
std::string SaveParamsFailedText(int language);

} // namespace brontel
