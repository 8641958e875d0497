#include "centre/JobListTexts.h"

#include "settings/Language.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace brontel {

namespace {

constexpr JobListColumn kChinese[] = {{"序号", 64, false},    {"状态", 120, false},    {"Xmm*Ymm", 160, false},
                                      {"份数", 80, false},    {"起始位置", 80, false}, {"修改时间", 160, false},
                                      {"文件名", 500, false}};
constexpr JobListColumn kEnglish[] = {{"No.", 64, true},     {"State", 80, true},     {"Size(X*Y)mm", 160, true},
                                      {"Copies", 80, true},  {"Start At", 80, true},  {"MTime", 160, true},
                                      {"File Name", 500, true}};
constexpr JobListColumn kTurkish[] = {{"No.", 64, true},      {"State", 80, true},   {"Ebat (X*Y)mm", 160, true},
                                      {"Kopyalar", 80, true}, {"Baslat", 80, true},  {"Msuresi", 160, true},
                                      {"Dosya", 500, true}};
constexpr JobListColumn kKorean[] = {{"순번", 64, true},    {"State", 80, true},          {"사이즈(mm*mm)", 160, true},
                                     {"복사본", 80, true},  {"시작 위치(mm)", 120, true}, {"MTime", 160, true},
                                     {"파일명", 500, true}};

std::string Format(const char* format, auto... values)
{
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

int WholeMm(int64_t extent)
{
    return static_cast<int>(std::trunc(extent / 40.0));
}

} // namespace

std::span<const JobListColumn> JobListColumns(int language)
{
    switch (language) {
    case kLangChinese: return kChinese;
    case kLangEnglish: return kEnglish;
    case kLangTurkish: return kTurkish;
    case kLangKorean: return kKorean;
    }
    return {};
}

std::string JobStateText(int state, int language)
{
    static constexpr const char* kZh[] = {"手动开始", "自动开始", "打印中", "已完成"};
    static constexpr const char* kEn[] = {"Manual", "Auto", "Printing", "Done"};
    if (state < JOB_MANUAL || state > JOB_DONE)
        return {};
    return LangText(language, kZh, kEn)[state];
}

std::string AddedTimeText(int64_t secondsSince1970)
{
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local {};
    if (::localtime_r(&t, &local) == nullptr)
        return Format("%04d-%02d-%02d %02d:%02d:%02d", 0, 0, 0, -1, -1, -1);
    return Format("%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
}

std::string JobListCell(const COnePage& page, int index, int column, int language)
{
    switch (column) {
    case kColNumber: return Format("%03d", index + 1);
    case kColState: return JobStateText(page.m_nState, language);
    case kColSize:
        return Format("%d * %d ", WholeMm(int64_t {page.m_nMaxX} - page.m_nMinX),
                      WholeMm(int64_t {page.m_nMaxY} - page.m_nMinY));
    case kColCopies: return Format("%d", page.m_nCopies);
    case kColStart: return Format("%dmm", page.m_nStartMm);
    case kColTime: return AddedTimeText(page.m_tAdded);
    case kColFile: return page.m_strFile;
    }
    return {};
}

} // namespace brontel
