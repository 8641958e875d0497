#pragma once
// The HP-GL by which a DXF TEXT reaches the stroke fonts: the HP-GL reader
// draws it at its default character size, label origin 1.
#include <cstdint>
#include <string>
#include <string_view>

namespace brontel {

// The first bytes of the text's HP-GL, before any text.
inline constexpr std::string_view kDxfTextPrologue = "IN;SP1;";

// Appends "PU<x>,<y>;DI<cos>,<sin>;LB<text>" and the ETX byte that ends the
// label. x and y are plotter units; cos and sin of the rotation are printed
// with three decimals. The text ends at its first NUL byte, and ETX bytes in
// it are left out so that a text cannot end its label early and have the
// rest read as commands.
void AppendDxfTextHpgl(std::string& out, int32_t x, int32_t y, double rotationDeg, std::string_view text);

} // namespace brontel
