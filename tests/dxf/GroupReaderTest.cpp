#include "import/dxf/DxfGroupReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace brontel;

namespace {

// Hands out the text in slices of at most m_step bytes, so that lines are
// cut at every possible place; -1 after m_failAfter bytes when set.
class SlicedSource : public IDxfByteSource {
public:
    SlicedSource(std::string text, size_t step, size_t failAfter = std::string::npos)
        : m_text(std::move(text)), m_step(step), m_failAfter(failAfter)
    {
    }
    long Read(uint8_t* dst, size_t size) override
    {
        if (m_pos >= m_failAfter)
            return -1;
        const size_t n = std::min({size, m_step, m_text.size() - m_pos});
        std::memcpy(dst, m_text.data() + m_pos, n);
        m_pos += n;
        return static_cast<long>(n);
    }

private:
    std::string m_text;
    size_t m_step;
    size_t m_failAfter;
    size_t m_pos = 0;
};

using Pairs = std::vector<std::pair<int, std::string>>;

Pairs ReadAll(const std::string& text, size_t capacity, size_t step)
{
    SlicedSource src(text, step);
    std::vector<uint8_t> buf(capacity);
    CDxfGroupReader reader(src, buf.data(), buf.size());
    Pairs out;
    while (reader.Next())
        out.emplace_back(reader.Code(), std::string(reader.Value()));
    EXPECT_FALSE(reader.Failed());
    return out;
}

struct SplitCase {
    const char* name;
    std::string text;
    Pairs pairs;
};

const std::string kLong(600, 'x');

const SplitCase kSplitCases[] = {
    {"Lf", "0\nSECTION\n2\nENTITIES\n", {{0, "SECTION"}, {2, "ENTITIES"}}},
    {"CrLf", "0\r\nSECTION\r\n2\r\nENTITIES\r\n", {{0, "SECTION"}, {2, "ENTITIES"}}},
    {"Cr", "0\rSECTION\r2\rENTITIES\r", {{0, "SECTION"}, {2, "ENTITIES"}}},
    {"MixedAndNoFinalEnd", "0\r\nA\n1\rB", {{0, "A"}, {1, "B"}}},
    {"EmptyValue", "0\n\n", {{0, ""}}},
    {"LfCrIsTwoEnds", "0\n\rX\n", {{0, ""}}},
    {"CrCrLf", "0\r\r\nA\n", {{0, ""}}},
    {"CodeWithoutValueDropped", "0\nA\n5\n", {{0, "A"}}},
    {"BlanksKeptInValue", "  0\n SECTION \n", {{0, " SECTION "}}},
    {"LongCodeLine", std::string(40, ' ') + "10\n1.5\n", {{10, "1.5"}}},
    {"CodeStopsAtNonDigit", "  8abc\nL1\n", {{8, "L1"}}},
    {"LongValueCut", "1\n" + kLong + "\n0\nEOF\n", {{1, std::string(511, 'x')}, {0, "EOF"}}},
    {"NulKept", std::string("1\na\0b\n", 6), {{1, std::string("a\0b", 3)}}},
    {"Empty", "", {}},
};

class GroupSplit : public testing::TestWithParam<std::tuple<SplitCase, size_t>> {};

TEST_P(GroupSplit, PairsAlike)
{
    const auto& [c, step] = GetParam();
    EXPECT_EQ(ReadAll(c.text, step == 1 ? 3 : 32768, step), c.pairs);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupSplit, testing::Combine(testing::ValuesIn(kSplitCases), testing::Values(1, 7, 32768)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_step" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(GroupReader, ReadErrorEndsAndIsReported)
{
    SlicedSource src("0\nSECTION\n2\nENTITIES\n", 4, 12);
    std::vector<uint8_t> buf(8);
    CDxfGroupReader reader(src, buf.data(), buf.size());
    EXPECT_TRUE(reader.Next());
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Failed());
}

} // namespace
