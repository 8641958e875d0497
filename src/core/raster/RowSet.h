#pragma once
// A set of row numbers held as one bit per row: the rows of a band that got
// ink or were written. Visiting it costs one step per 64 rows plus one per
// member, however the members are spread, so a band touches only its ink.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace brontel {

constexpr size_t RowSetWords(int64_t rows)
{
    return rows > 0 ? (size_t(rows) + 63) / 64 : 0;
}

inline void RowSetAdd(uint64_t* set, int64_t row)
{
    set[row >> 6] |= uint64_t{1} << (row & 63);
}

inline bool RowSetHas(const uint64_t* set, int64_t row)
{
    return (set[row >> 6] >> (row & 63)) & 1;
}

// fn(row) for each member below `rows`, in increasing order.
template <class Fn>
void RowSetForEach(const uint64_t* set, int64_t rows, Fn&& fn)
{
    const size_t words = RowSetWords(rows);
    for (size_t w = 0; w < words; ++w) {
        uint64_t bits = set[w];
        while (bits != 0) {
            const int64_t row = int64_t(w * 64) + std::countr_zero(bits);
            bits &= bits - 1;
            if (row >= rows)
                return;
            fn(row);
        }
    }
}

// Empties the first `rows` rows of the set, calling fn(row) for each member.
template <class Fn>
void RowSetTake(uint64_t* set, int64_t rows, Fn&& fn)
{
    const size_t words = RowSetWords(rows);
    for (size_t w = 0; w < words; ++w) {
        uint64_t bits = set[w];
        if (bits == 0)
            continue;
        set[w] = 0;
        while (bits != 0) {
            fn(int64_t(w * 64) + std::countr_zero(bits));
            bits &= bits - 1;
        }
    }
}

} // namespace brontel
