#pragma once
// Adding a DXF file: load the drawing, convert it, draw its text through
// "dxfChar.plt" and the HP-GL reader. The page comes back as read; the
// caller runs the DXF preparation sequence on it.
#include "import/dxf/CDxfConverter.h"
#include "model/COnePage.h"
#include "platform/IUserNotifier.h"

#include <functional>
#include <memory>
#include <string>

namespace brontel {

inline constexpr char kDxfTextFileName[] = "dxfChar.plt";

enum class DxfImportResult {
    Ok,
    CreateFailed,    // the drawing could not be created
    LoadFailed,      // the file cannot be read, or a layer's linetype is not in LTYPE
    TooLarge,        // the drawing asks for more than DxfConvertLimits allows
    TextFileFailed,  // "dxfChar.plt" could not be written or read back
};

struct DxfImportOptions {
    int m_nDxfUnit = 40;      // plotter units per drawing unit
    std::string m_strAppDir;  // program directory, where "dxfChar.plt" is written
    DxfConvertLimits m_limits;
    // Makes the drawing; callers may pass their own to see how a failure
    // to create one is handled.
    std::function<std::unique_ptr<CDrawing>()> m_createDrawing = [] { return CDrawing::Create(); };
};

// Reads the DXF file at path into page (named after path): geometry first,
// then the curves of the text. Runs on the thread that owns page; two
// imports into the same program directory must not overlap, as they share
// "dxfChar.plt". On any result but Ok the page holds nothing to keep.
DxfImportResult ImportDxf(const std::string& path, const DxfImportOptions& options, COnePage& page);

// Why an import failed, for the operator.
const char* DescribeDxfResult(DxfImportResult result);

// The add command's version: failures are told through notifier in a box
// titled "Error" and give nullptr.
std::unique_ptr<COnePage> AddDxfFile(const std::string& path, const DxfImportOptions& options,
                                     IUserNotifier& notifier);

} // namespace brontel
