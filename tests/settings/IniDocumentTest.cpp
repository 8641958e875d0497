#include "settings/IniDocument.h"

#include <gtest/gtest.h>

using namespace brontel;

namespace {

IniDocument ParseText(const std::string& text)
{
    return IniDocument::Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string SerializeText(const IniDocument& doc)
{
    const auto bytes = doc.Serialize();
    return std::string(bytes.begin(), bytes.end());
}

TEST(IniDocument, LookupIgnoresCaseAndBlanks)
{
    const IniDocument doc = ParseText(
        "top=0\n"
        "  [ pARA ]  \n"
        "  language =  2  \n"
        "Path=\" /a b/ \"\n"
        "Bare\n"
        "[Other]\n"
        "Language=9\n");
    EXPECT_EQ(doc.Get("Para", "Language"), "2");
    EXPECT_EQ(doc.Get("para", "LANGUAGE"), "2");
    EXPECT_EQ(doc.Get("Para", "path"), " /a b/ ");
    EXPECT_EQ(doc.Get("Para", "Bare"), "");
    EXPECT_EQ(doc.Get("Para", "top"), std::nullopt);  // before any section
    EXPECT_EQ(doc.Get("Para", "Missing"), std::nullopt);
    EXPECT_EQ(doc.Get("Nope", "Language"), std::nullopt);
    EXPECT_EQ(doc.Get("Other", "Language"), "9");
}

TEST(IniDocument, FirstSectionAndFirstKeyWin)
{
    const IniDocument doc = ParseText(
        "[Para]\nA=1\nA=2\n"
        "[Para]\nA=3\nB=4\n");
    EXPECT_EQ(doc.Get("Para", "A"), "1");
    // The profile functions search only the first section of a name.
    EXPECT_EQ(doc.Get("Para", "B"), std::nullopt);
}

TEST(IniDocument, SetKeepsEveryOtherLineInPlace)
{
    IniDocument doc = ParseText(
        "; written by hand\r\n"
        "[Other]\r\n"
        "x = 1\r\n"
        "\r\n"
        "[para]\r\n"
        "Foo=bar\r\n"
        "LANGUAGE = 1\r\n"
        "; trailing comment\r\n"
        "\r\n"
        "[Tail]\r\n"
        "y=2");
    ASSERT_TRUE(doc.Set("Para", "Language", "3"));
    ASSERT_TRUE(doc.Set("Para", "New", "v"));
    ASSERT_TRUE(doc.Set("Extra", "k", "-1"));
    EXPECT_EQ(SerializeText(doc),
              "; written by hand\r\n"
              "[Other]\r\n"
              "x = 1\r\n"
              "\r\n"
              "[para]\r\n"
              "Foo=bar\r\n"
              "LANGUAGE=3\r\n"
              "; trailing comment\r\n"
              "New=v\r\n"
              "\r\n"
              "[Tail]\r\n"
              "y=2\r\n"
              "[Extra]\r\n"
              "k=-1\r\n");
}

TEST(IniDocument, SetRefusesWhatWouldNotReadBack)
{
    IniDocument doc = ParseText("[Para]\nA=1\n");
    EXPECT_FALSE(doc.Set("Para", "A", "x\ny=2"));
    EXPECT_FALSE(doc.Set("Para", "A=B", "1"));
    EXPECT_FALSE(doc.Set("Para", "", "1"));
    EXPECT_FALSE(doc.Set("Pa]ra", "A", "1"));
    EXPECT_EQ(SerializeText(doc), "[Para]\nA=1\n");
}

TEST(IniDocument, KeepsUtf8ByteOrderMark)
{
    IniDocument doc = ParseText("\xEF\xBB\xBF[Para]\nDataDirMm=/数据/\n");
    EXPECT_EQ(doc.Get("Para", "DataDirMm"), "/数据/");
    ASSERT_TRUE(doc.Set("Para", "A", "1"));
    EXPECT_EQ(SerializeText(doc), "\xEF\xBB\xBF[Para]\nDataDirMm=/数据/\nA=1\n");
}

TEST(IniDocument, ReadsAndWritesUtf16LittleEndian)
{
    const std::u16string text = u"[Para]\r\nDataDirMm=/图/\r\n";
    std::vector<uint8_t> bytes {0xFF, 0xFE};
    for (const char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    IniDocument doc = IniDocument::Parse(bytes);
    EXPECT_EQ(doc.Get("Para", "DataDirMm"), "/图/");
    EXPECT_EQ(doc.Serialize(), bytes);
}

} // namespace
