#pragma once
// Text that reaches a log line: file names come from whoever named the file
// (a watched folder takes any name), and a name holding a newline, a
// carriage return or a terminal escape could otherwise start a line of its
// own that looks like ours, or rewrite the terminal.
#include <string>
#include <string_view>

namespace brontel::cli {

// Control bytes (below 0x20, 0x7F) become \n, \r, \t or \xHH, a backslash
// becomes \\, so the escaped text reads back unambiguously; the C1 controls
// U+0080..U+009F (UTF-8 C2 80..C2 9F) become \u00HH. Other UTF-8 text (the
// Chinese names of styles and pieces) passes unchanged.
std::string EscapeForLog(std::string_view text);

} // namespace brontel::cli
