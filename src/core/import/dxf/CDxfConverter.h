#pragma once
// Turns a loaded drawing into curves of a page, in plotter units: LINE,
// CIRCLE and POLYLINE directly, INSERT and DIMENSION through their blocks,
// TEXT as HP-GL for the stroke fonts. POINT, ARC, ELLIPSE and SOLID draw
// nothing.
#include "import/dxf/CDrawing.h"
#include "model/COnePage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace brontel {

// Bounds on what one drawing may produce. Blocks inserted in blocks
// multiply, so a small file could otherwise ask for more points than any
// machine holds; the defaults leave ample room for real markers.
struct DxfConvertLimits {
    size_t m_nMaxPoints = 20'000'000;
    size_t m_nMaxCurves = 5'000'000;
    uint64_t m_nMaxVisits = 50'000'000;  // entities converted, counting every block expansion
    // The HP-GL reader takes files of at most 8,000,000 bytes, prologue included.
    size_t m_nMaxTextBytes = 8'000'000;
};

enum class DxfConvertResult {
    Ok,
    TooLarge,         // a limit was reached; the page holds a part of the drawing
    CoordinateRange,  // a point lies beyond the signed 32-bit range of plotter units
};

class CDxfConverter {
public:
    // Inserts nest at most this deep; deeper ones draw nothing. This ends
    // the recursion of a block that inserts itself, directly or not.
    static constexpr int kMaxInsertDepth = 16;

    // dxfUnit: plotter units per drawing unit (the setting "DxfUnit").
    CDxfConverter(const CDrawing& drawing, int dxfUnit, const DxfConvertLimits& limits = {});

    // Converts the ENTITIES section in file order. Curves are appended to
    // page; the HP-GL of every TEXT is appended to hpglText.
    DxfConvertResult Convert(COnePage& page, std::string& hpglText);

private:
    bool ConvertList(const DxfEntity* first, int depth);
    bool ConvertEntity(const DxfEntity& e, int depth);
    bool ExpandBlock(DxfHandle block, int depth);
    bool IsSwitchedOff(const DxfEntity& e) const;
    bool AddLine(const DxfLine& line);
    bool AddCircle(const DxfCircle& circle);
    bool AddPolyline(const DxfPolyline& polyline);
    bool AddText(const DxfText& text);
    CCurve* NewCurve(size_t points);  // nullptr when a limit would be passed
    CPoint Scaled(double x, double y);

    const CDrawing& m_drawing;
    double m_k;
    DxfConvertLimits m_limits;
    COnePage* m_pPage = nullptr;
    std::string* m_pText = nullptr;
    uint64_t m_nVisits = 0;
    size_t m_nPoints = 0;
    size_t m_nCurves = 0;
    bool m_bOutOfRange = false;
};

} // namespace brontel
