/*
 * Builders and readers shared by the model tests. AddLine and Job create curves and pages with
 * known contents. Shape and Names read a page's points or a document's file names back in order
 * for comparison, and Bytes assembles little-endian byte sequences by hand.
 */
#pragma once
// Small builders shared by the model tests.
#include "model/CBrontelDoc.h"
#include "model/COnePage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brontel::test {

inline CCurve& AddLine(COnePage& page, std::vector<CPoint> pts, int pen = 1)
{
    CCurve& c = page.AddCurve();
    c.m_points = std::move(pts);
    c.m_nPen = pen;
    // Only the curve's bounds are computed; callers needing page extents call CalcExtents, as Job
    // does.
    c.CalcBounds();
    return c;
}

inline std::vector<std::vector<CPoint>> Shape(const COnePage& page)
{
    std::vector<std::vector<CPoint>> out;
    for (const auto& c : page.m_curves)
        out.push_back(c->m_points);
    return out;
}

using Polylines = std::vector<std::vector<CPoint>>;

// A job with one short line (or none), named and stamped for sorting.
inline std::unique_ptr<COnePage> Job(std::string name, int state = JOB_MANUAL, bool withCurve = true,
                                     int64_t time = 0)
{
    auto page = std::make_unique<COnePage>();
    page->m_strFile = std::move(name);
    page->m_nState = state;
    page->m_tAdded = time;
    if (withCurve)
        AddLine(*page, {{0, 0}, {400, 100}});
    // Runs even without a curve, so an empty job still has computed extents.
    page->CalcExtents();
    return page;
}

// Spells stored bytes out by hand.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& u8(uint8_t b) { v.push_back(b); return *this; }
    // Low byte first; i32 and i64 likewise write the two's complement bits from the lowest byte
    // up.
    Bytes& u16(uint16_t w) { return u8(uint8_t(w & 0xFF)).u8(uint8_t(w >> 8)); }
    Bytes& i32(int32_t d) { auto u = uint32_t(d); for (int i = 0; i < 4; ++i) u8(uint8_t(u >> (8 * i))); return *this; }
    Bytes& i64(int64_t d) { auto u = uint64_t(d); for (int i = 0; i < 8; ++i) u8(uint8_t(u >> (8 * i))); return *this; }
    Bytes& ascii(const std::string& s) { for (char c : s) u8(uint8_t(c)); return *this; }
    // Fixed lead bytes, then a one-byte count of UTF-16 code units, then each unit low byte first.
    Bytes& str16(const std::u16string& s) { u8(0xFF).u16(0xFFFE).u8(uint8_t(s.size())); for (char16_t c : s) u16(uint16_t(c)); return *this; }
    // Three 16-bit words, the last being the name length, followed by the name's bytes.
    Bytes& newClass(const std::string& name) { return u16(0xFFFF).u16(1).u16(uint16_t(name.size())).ascii(name); }
};

// The file names of the jobs, in list order.
inline std::vector<std::string> Names(const CBrontelDoc& doc)
{
    std::vector<std::string> out;
    for (const auto& p : doc.Pages())
        out.push_back(p->m_strFile);
    return out;
}

} // namespace brontel::test
