#pragma once
// Conversions between the program's UTF-8 strings and the UTF-16 text of
// stored files. Invalid input never fails: bad sequences become U+FFFD.
#include <string>
#include <string_view>

namespace brontel {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace brontel
