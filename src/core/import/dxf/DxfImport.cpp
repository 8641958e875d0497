#include "import/dxf/DxfImport.h"

#include "import/dxf/DxfTextHpgl.h"
#include "import/hpgl/CHpglFile.h"
#include "platform/FileUtil.h"

#include <cerrno>
#include <unistd.h>

namespace brontel {

namespace {

std::string TextFilePath(const std::string& appDir)
{
    if (appDir.empty())
        return kDxfTextFileName;
    return appDir.back() == '/' ? appDir + kDxfTextFileName : appDir + '/' + kDxfTextFileName;
}

bool WriteTextFile(const std::string& path, const std::string& bytes)
{
    // A stale file from an earlier import must never pass for this one's.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return false;
    return WriteFileAtomic(path, bytes.data(), bytes.size());
}

// The text's curves follow the geometry in the same page; the page keeps
// the DXF file's name.
bool ReadTextBack(const std::string& textPath, const std::string& appDir, COnePage& page)
{
    CHpglFile reader(appDir);
    reader.path = textPath;
    if (reader.Read() != kHpglOk)
        return false;
    reader.BuildPage(page, false);
    return true;
}

} // namespace

DxfImportResult ImportDxf(const std::string& path, const DxfImportOptions& options, COnePage& page)
{
    std::unique_ptr<CDrawing> drawing = options.m_createDrawing();
    if (!drawing)
        return DxfImportResult::CreateFailed;
    if (!drawing->Load(path))
        return DxfImportResult::LoadFailed;

    page.m_strFile = path;
    std::string text(kDxfTextPrologue);
    const DxfConvertResult converted = CDxfConverter(*drawing, options.m_nDxfUnit, options.m_limits).Convert(page, text);
    drawing.reset();
    if (converted != DxfConvertResult::Ok)
        return DxfImportResult::TooLarge;

    const std::string textPath = TextFilePath(options.m_strAppDir);
    if (!WriteTextFile(textPath, text) || !ReadTextBack(textPath, options.m_strAppDir, page))
        return DxfImportResult::TextFileFailed;
    return DxfImportResult::Ok;
}

const char* DescribeDxfResult(DxfImportResult result)
{
    switch (result) {
    case DxfImportResult::Ok: return "ok";
    case DxfImportResult::CreateFailed: return "cannot create the drawing";
    case DxfImportResult::LoadFailed: return "cannot load the DXF file (unreadable, or a layer's linetype is missing)";
    case DxfImportResult::TooLarge: return "the drawing is too large to convert";
    case DxfImportResult::TextFileFailed: return "cannot write or read back the text file dxfChar.plt";
    }
    return "unknown failure";
}

std::unique_ptr<COnePage> AddDxfFile(const std::string& path, const DxfImportOptions& options,
                                     IUserNotifier& notifier)
{
    auto page = std::make_unique<COnePage>();
    switch (ImportDxf(path, options, *page)) {
    case DxfImportResult::Ok:
        return page;
    case DxfImportResult::CreateFailed:
        notifier.Error("Error", "Fatal error on creating CDrawing!");
        return nullptr;
    case DxfImportResult::LoadFailed:
    case DxfImportResult::TooLarge:
    case DxfImportResult::TextFileFailed:
        notifier.Error("Error", "Error while loading dxf file!");
        return nullptr;
    }
    return nullptr;
}

} // namespace brontel
