/*
 * Tests the page-list archive format at the byte level. The Bytes helper spells records out by
 * hand: little-endian integers, a string form marked by 0xFF and 0xFFFE before its length, and a
 * new-class tag 0xFFFF with schema 1 and the class name, while later uses of a class are
 * back-references with the top bit set. StorePageListBytes must match these bytes exactly,
 * LoadPageList must rebuild pages from them, and truncated or malformed input must fail with no
 * pages and an error text.
 */
#include "model/PageArchive.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace brontel;

namespace {

// Little helpers to spell stored bytes out by hand.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& u8(uint8_t b) { v.push_back(b); return *this; }
    Bytes& u16(uint16_t w) { return u8(w & 0xFF).u8(w >> 8); }
    // The value is cast to unsigned before shifting, so -1 is written as four 0xFF bytes.
    Bytes& i32(int32_t d) { auto u = uint32_t(d); for (int i = 0; i < 4; ++i) u8(uint8_t(u >> (8 * i))); return *this; }
    Bytes& i64(int64_t d) { auto u = uint64_t(d); for (int i = 0; i < 8; ++i) u8(uint8_t(u >> (8 * i))); return *this; }
    Bytes& ascii(const std::string& s) { for (char c : s) u8(uint8_t(c)); return *this; }
    // Each character becomes a 16-bit unit after a one-byte length, the short length form, which
    // serves below 255 characters.
    Bytes& str16(const std::string& s) { u8(0xFF).u16(0xFFFE).u8(uint8_t(s.size())); for (char c : s) u16(uint8_t(c)); return *this; }
    Bytes& newClass(const std::string& name) { return u16(0xFFFF).u16(1).u16(uint16_t(name.size())).ascii(name); }
};

std::unique_ptr<COnePage> SmallPage()
{
    auto page = std::make_unique<COnePage>();
    page->m_nState = JOB_PRINTING;
    page->m_strFile = "a.plt";
    page->m_tAdded = 0x0102030405060708LL;
    page->m_nStartMm = 7;
    page->m_nCopies = 3;
    page->m_bChecked = 1;
    for (int pen : {1, 2}) {
        CCurve& c = page->AddCurve();
        c.m_nPen = pen;
        c.m_nLineStyle = pen - 1;
        c.m_bSelected = 1;
        c.m_points = {{0, -1}, {400, 5}};
        c.CalcBounds();
    }
    page->CalcExtents();
    return page;
}

// A curve record: the fixed string, the pen, the bounds 400, 5, 0, -1 from its two points, the
// line style, the point count 2 and the points; m_bSelected is not written.
Bytes CurveBody(int pen, int style)
{
    Bytes b;
    b.str16("QELO").i32(pen).i32(400).i32(5).i32(0).i32(-1).i32(style).u16(2).i32(0).i32(-1).i32(400).i32(5);
    return b;
}

// The second curve reuses CCurve through 0x8000 plus its index 3 instead of naming the class
// again; the u16(2) after the 64-bit time is the curve count.
Bytes PageListBytes()
{
    Bytes b;
    b.u16(1).newClass("COnePage");                                   // class 1, object 2
    b.i32(0).i32(400).i32(0).i32(5).i32(-1).i32(7).str16("a.plt").i64(0x0102030405060708LL).u16(2);
    b.newClass("CCurve");                                            // class 3, object 4
    auto c1 = CurveBody(1, 0);
    b.v.insert(b.v.end(), c1.v.begin(), c1.v.end());
    b.u16(0x8003);                                                   // object 5
    auto c2 = CurveBody(2, 1);
    b.v.insert(b.v.end(), c2.v.begin(), c2.v.end());
    return b;
}

} // namespace

TEST(Archive, PageListMatchesHandWrittenBytes)
{
    PageList pages;
    pages.push_back(SmallPage());
    EXPECT_EQ(StorePageListBytes(pages), PageListBytes().v);
    EXPECT_EQ(pages[0]->m_nState, JOB_PRINTING);  // only the stored copy says Manual
}

// bytes[0] is the low byte of the page count 2; the second page's class tag 0x8001 is
// little-endian, so 0x01 comes before 0x80.
TEST(Archive, SecondPageUsesClassBackReference)
{
    PageList pages;
    pages.push_back(SmallPage());
    pages.push_back(std::make_unique<COnePage>());
    const auto bytes = StorePageListBytes(pages);
    const size_t firstPage = PageListBytes().v.size();
    // After page (obj 2), CCurve class 3, curves 4 and 5: the second page is tagged 0x8001.
    ASSERT_GT(bytes.size(), firstPage + 2);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[firstPage], 0x01);
    EXPECT_EQ(bytes[firstPage + 1], 0x80);
}

// Copies, the checked and selected flags and the state are not stored, so loading yields manual,
// one copy and zero flags whatever was saved.
TEST(Archive, LoadKeepsStoredFieldsAndDropsTheOthers)
{
    const auto loaded = LoadPageList(PageListBytes().v);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    ASSERT_EQ(loaded.pages.size(), 1u);
    const COnePage& p = *loaded.pages[0];
    EXPECT_EQ(p.m_nState, JOB_MANUAL);
    EXPECT_EQ(p.m_nCopies, 1);
    EXPECT_EQ(p.m_bChecked, 0);
    EXPECT_EQ(p.m_nStartMm, 7);
    EXPECT_EQ(p.m_strFile, "a.plt");
    EXPECT_EQ(p.m_tAdded, 0x0102030405060708LL);
    EXPECT_EQ(p.m_nMaxX, 400);
    EXPECT_EQ(p.m_nMinY, -1);
    ASSERT_EQ(p.m_curves.size(), 2u);
    EXPECT_EQ(p.m_curves[1]->m_nPen, 2);
    EXPECT_EQ(p.m_curves[1]->m_nLineStyle, 1);
    EXPECT_EQ(p.m_curves[1]->m_bSelected, 0);
    EXPECT_EQ(p.m_curves[1]->m_points, (std::vector<CPoint>{{0, -1}, {400, 5}}));
    EXPECT_EQ(p.m_curves[1]->m_nMaxY, 5);
}

struct StringCase {
    size_t length;
    std::vector<uint8_t> prefix;  // after 0xFF 0xFFFE
};

class StringLengthForms : public testing::TestWithParam<StringCase> {};

// Lengths up to 254 fit the length byte; 255 to 0xFFFD take 0xFF plus a 16-bit length, and 0xFFFE
// and above take 0xFF, 0xFFFF and a 32-bit length. Each character then costs two bytes.
TEST_P(StringLengthForms, WriteAndReadBack)
{
    const std::u16string text(GetParam().length, u'\u4E2D');
    ArchiveWriter w;
    w.WriteString16(text);
    std::vector<uint8_t> expect = {0xFF, 0xFE, 0xFF};
    expect.insert(expect.end(), GetParam().prefix.begin(), GetParam().prefix.end());
    ASSERT_GE(w.Bytes().size(), expect.size());
    EXPECT_EQ(std::vector<uint8_t>(w.Bytes().begin(), w.Bytes().begin() + long(expect.size())), expect);
    EXPECT_EQ(w.Bytes().size(), expect.size() + 2 * text.size());
    ArchiveReader r(w.Bytes());
    EXPECT_EQ(r.ReadString16(), text);
    EXPECT_FALSE(r.Failed());
    EXPECT_TRUE(r.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(Forms, StringLengthForms, testing::Values(
    StringCase{0, {0x00}},
    StringCase{254, {0xFE}},
    StringCase{255, {0xFF, 0xFF, 0x00}},
    StringCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
    StringCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}));

TEST(Archive, ReadsSingleByteStrings)
{
    const std::vector<uint8_t> bytes{3, 'a', 'b', 'c'};
    ArchiveReader r(bytes);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_FALSE(r.Failed());
}

TEST(Archive, ChineseFileNameRoundTrips)
{
    PageList pages;
    pages.push_back(std::make_unique<COnePage>());
    pages[0]->m_strFile = "/数据/款式.plt";
    const auto loaded = LoadPageList(StorePageListBytes(pages));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.pages[0]->m_strFile, "/数据/款式.plt");
}

// 0xFFFE fits in two bytes; 0xFFFF is itself the escape, so it is followed by the value again as
// four bytes.
TEST(Archive, CountsUseTheLongFormFrom0xFFFF)
{
    ArchiveWriter w;
    w.WriteCount(0xFFFE);
    w.WriteCount(0xFFFF);
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
}

TEST(Archive, EmptyListIsTwoZeroBytes)
{
    EXPECT_EQ(StorePageListBytes({}), (std::vector<uint8_t>{0, 0}));
    const auto loaded = LoadPageList(std::vector<uint8_t>{0, 0});
    EXPECT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.pages.empty());
}

// Every prefix must fail, the empty one included, although {0, 0} is already a valid empty list.
TEST(Archive, EveryTruncationFailsCleanly)
{
    const auto full = PageListBytes().v;
    for (size_t n = 0; n < full.size(); ++n) {
        const auto loaded = LoadPageList(std::span(full.data(), n));
        EXPECT_FALSE(loaded.ok) << "prefix of " << n << " bytes";
        EXPECT_TRUE(loaded.pages.empty());
        EXPECT_FALSE(loaded.error.empty());
    }
}

struct HostileCase {
    const char* what;
    std::vector<uint8_t> bytes;
};

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRejected)
{
    const auto loaded = LoadPageList(GetParam().bytes);
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.pages.empty());
}

// The huge counts and lengths use the long forms (0xFFFF then 32 bits, or 0xFF, 0xFFFF then 32
// bits) to ask for far more than the input holds; 0x8005 and 0x8001 refer to a class that is
// unknown, or of the wrong kind at that point.
INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, testing::Values(
    HostileCase{"huge page count", Bytes().u16(0xFFFF).i32(-1).v},
    HostileCase{"unknown class", Bytes().u16(1).newClass("CEvil").v},
    HostileCase{"wrong schema", Bytes().u16(1).u16(0xFFFF).u16(2).u16(8).ascii("COnePage").v},
    HostileCase{"back-reference to unknown class", Bytes().u16(1).u16(0x8005).v},
    HostileCase{"null object", Bytes().u16(1).u16(0).v},
    HostileCase{"huge string length",
                Bytes().u16(1).newClass("COnePage").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0)
                    .u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFF).i32(0x7FFFFFFF).v},
    HostileCase{"huge point count",
                Bytes().u16(1).newClass("COnePage").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).str16("").i64(0)
                    .u16(1).newClass("CCurve").str16("QELO").i32(1).i32(0).i32(0).i32(0).i32(0).i32(0)
                    .u16(0xFFFF).i32(0x10000000).v},
    HostileCase{"page where a curve belongs",
                Bytes().u16(1).newClass("COnePage").i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).str16("").i64(0)
                    .u16(1).u16(0x8001).v}));
