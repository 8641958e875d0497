#pragma once
#include "model/CCurve.h"
#include "model/JobState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brontel {

// One job: a page of polylines in plotter units with its job fields.
// The page owns its curves. Pages in the job list are touched by the UI
// thread only; the plot engine works on a deep copy of its own.
class COnePage {
public:
    COnePage();

    std::vector<std::unique_ptr<CCurve>> m_curves;
    std::string m_strFile;  // source path (UTF-8), or "Combination" for a merged page
    int m_nMaxX = 0;
    int m_nMinX = 0;
    int m_nMaxY = 0;
    int m_nMinY = 0;
    int m_nSelMaxX = 0;
    int m_nSelMinX = 0;
    int m_nSelMaxY = 0;
    int m_nSelMinY = 0;
    int m_nCopies = 1;
    int m_nState = JOB_MANUAL;
    int m_nStartMm = 0;
    int64_t m_tAdded = 0;  // seconds since 1970-01-01 UTC
    int m_bChecked = 0;
    int m_bSelValid = 0;

    CCurve& AddCurve();  // appends a new empty curve (pen 1, solid) and returns it
    size_t PointCount() const;

    void CalcExtents();
    void CalcSelExtents();
    // Copies name, extents and start position, then appends deep copies of the
    // source's curves; existing curves remain (callers empty the page first).
    void CopyFrom(const COnePage& src);
    void RemoveAllCurves();
    void Clean();
    void JoinContiguous();
    void SplitToSegments();
    void DeleteSelected();
    void ClearSelection();
    void MoveSelected(int dx, int dy);
    void Scale(double f);
    void ApplyCalibration(uint16_t wXCalib, uint16_t wYCalib);
    void ApplyStartPos();
    void AddTestBars();

    // Layout operations (PageLayout.cpp, PageSplit.cpp). They need every
    // curve to have at least one point (two for the splits): clean first.
    void Normalize();     // min X = 0 and min Y >= 0
    void MoveToOrigin();  // min X = min Y = 0
    // (x, y) -> (m_nMaxY - y, x) with the stored m_nMaxY; extents recomputed.
    void Rotate90();
    // (x, y) -> (x, m_nMaxY - y) across the drawing's width; the caller
    // recomputes the extents.
    void Mirror();
    // Cuts at x = L: what lies beyond goes to `target`, moved back by L.
    void SplitX(COnePage& target, int L);
    // Cuts into strips W wide across the paper and lays them one after
    // another along X, each 1200 units after the whole drawing's length.
    void SplitY(int W);
    // Appends copies of the source's curves behind this drawing (at m_nMaxX).
    void AppendShifted(const COnePage& source);
    // A dashed line across the paper at m_nMaxX, from the stored extents.
    void AddEndDashes();
};

} // namespace brontel
