#pragma once
// The user-interface language and the choice between the variants of a text
// built in code.
namespace brontel {

enum LanguageIndex : int {
    kLangChinese = 0,
    kLangEnglish = 1,
    kLangTurkish = 2,
    kLangKorean = 3,
};

// Chinese for language 0, English for every other value: Turkish and Korean
// users, and out-of-range values from a hand-edited file, read English.
template <class Text>
constexpr Text LangText(int nLanguage, Text zh, Text en)
{
    return nLanguage == kLangChinese ? zh : en;
}

// For the few texts that also have a Korean variant.
template <class Text>
constexpr Text LangText(int nLanguage, Text zh, Text en, Text ko)
{
    return nLanguage == kLangKorean ? ko : LangText(nLanguage, zh, en);
}

} // namespace brontel
