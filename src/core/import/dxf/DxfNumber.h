#pragma once
// Number conversion of group-code lines and value lines, as C's atoi and atof
// read text (leading blanks, an optional sign, the longest valid prefix), but
// independent of the process locale and without undefined behaviour on
// overflow: integers saturate at the int32 range.
#include <cstdint>
#include <string_view>

namespace brontel {

// Accumulates an integer over a line that may arrive in pieces.
class CDecimalIntParser {
public:
    void Feed(std::string_view piece);
    int32_t Value() const;

private:
    enum class State : uint8_t { Blanks, Digits, Done };
    State m_state = State::Blanks;
    bool m_bNegative = false;
    int64_t m_magnitude = 0;  // capped just above the int32 range
};

int32_t ParseDxfInt(std::string_view text);
double ParseDxfDouble(std::string_view text);

} // namespace brontel
