#include "cli/LoadPage.h"

#include "import/dxf/DxfImport.h"
#include "import/hpgl/CHpglFile.h"
#include "model/TaskFile.h"
#include "settings/PrepareFromSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace brontel::cli {

namespace {

bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return s.size() >= n && std::equal(s.end() - long(n), s.end(), suffix, [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

void ReportUnreadable(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "brontel-cli: %s: %s\n", file.c_str(), reason.c_str());
}

bool LoadHpgl(const CliOptions& options, const std::string& file, PageList& pages)
{
    CHpglFile reader(options.programDir);
    reader.path = file;
    const int result = reader.Read();
    if (result != kHpglOk) {
        std::string reason = DescribeHpglResult(result);
        struct stat st {};
        if (result == kHpglCannotOpen && ::stat(file.c_str(), &st) != 0)
            reason = std::strerror(errno);
        else if (result == kHpglCannotOpen && S_ISDIR(st.st_mode))
            reason = "is a directory";
        if (result == kHpglFontUnavailable)
            reason += " (in " + options.programDir + ")";
        ReportUnreadable(file, reason);
        return false;
    }
    auto page = std::make_unique<COnePage>();
    reader.BuildPage(*page, true);
    if (PrepareUserHpglPage(*page, PrepareSettingsFrom(*options.settings)))
        pages.push_back(std::move(page));
    return true;
}

const char* DescribeDxfResult(DxfImportResult r)
{
    switch (r) {
    case DxfImportResult::Ok: return "ok";
    case DxfImportResult::CreateFailed: return "cannot create the drawing";
    case DxfImportResult::LoadFailed: return "cannot load the DXF file (unreadable, or a layer's linetype is missing)";
    case DxfImportResult::TooLarge: return "the drawing is too large to convert";
    case DxfImportResult::TextFileFailed: return "cannot write or read back the text file dxfChar.plt";
    }
    return "unknown failure";
}

bool LoadDxf(const CliOptions& options, const std::string& file, PageList& pages)
{
    DxfImportOptions dxf;
    dxf.m_nDxfUnit = options.settings->m_nDxfUnit;
    dxf.m_strAppDir = options.programDir;
    auto page = std::make_unique<COnePage>();
    const DxfImportResult result = ImportDxf(file, dxf, *page);
    if (result != DxfImportResult::Ok) {
        ReportUnreadable(file, DescribeDxfResult(result));
        return false;
    }
    if (PrepareUserDxfPage(*page, PrepareSettingsFrom(*options.settings)))
        pages.push_back(std::move(page));
    return true;
}

} // namespace

bool LoadJobPages(const CliOptions& options, const std::string& file, PageList& pages)
{
    if (EndsWithNoCase(file, ".sptask")) {
        PageListLoad loaded = LoadTaskFile(file);
        if (!loaded.ok) {
            ReportUnreadable(file, loaded.error);
            return false;
        }
        for (auto& p : loaded.pages)
            pages.push_back(std::move(p));
        return true;
    }
    // The file's name decides, as when the operator adds a file: ".DXF" in
    // any letter case is a drawing exchange file, anything else HP-GL.
    if (EndsWithNoCase(file, ".dxf"))
        return LoadDxf(options, file, pages);
    return LoadHpgl(options, file, pages);
}

bool LoadJobList(const CliOptions& options, std::span<const std::string> files, PageList& pages)
{
    for (const std::string& f : files)
        if (!LoadJobPages(options, f, pages))
            return false;
    return true;
}

} // namespace brontel::cli
