/*
 * Runs each page a reader built through a fixed order of steps: clean, optionally rescale, compute
 * extents, normalize toward the origin, fit across the paper, then mark it as a new job. The HP-GL
 * and DXF entry points differ only in the checks and optional steps around that order. FitToPaper
 * reads the stored extents, so CalcExtents and Normalize must come before it.
 */
#include "model/PagePrepare.h"

#include "platform/Numeric.h"

#include <cstdint>

namespace brontel {

namespace {

constexpr double kInchUnitScale = 1.016;  // 0.0254 mm file units to 0.025 mm page units

int64_t PaperWidth(const PrepareSettings& s)
{
    // Page units are 0.025 mm, so there are 40 per millimetre: 2500 mm of paper gives 100000
    // units.
    return static_cast<int64_t>(s.PaperLenMm) * 40;
}

bool TooWide(const COnePage& page, const PrepareSettings& s)
{
    // The paper's width runs along Y, so only the page's Y extent is compared with it.
    return PaperWidth(s) < page.m_nMaxY;
}

int SplitWidth(const PrepareSettings& s)
{
    return ClampToInt(PaperWidth(s));
}

void FitToPaper(COnePage& page, const PrepareSettings& s, bool mayRotate)
{
    if (!TooWide(page, s))
        return;
    if (mayRotate && s.AutoRotate)
        page.Rotate90();
    // Asked again after turning, on the extents Rotate90 recomputed; a drawing still too wide is
    // cut into strips one paper width high.
    if (TooWide(page, s))
        page.SplitY(SplitWidth(s));
}

void SetNewJob(COnePage& page, int state)
{
    page.m_nStartMm = 0;
    page.m_nState = state;
}

int NewJobState(const PrepareSettings& s)
{
    return s.AutoStart ? JOB_AUTO : JOB_MANUAL;
}

bool PrepareDxf(COnePage& page, const PrepareSettings& s, int state)
{
    // Joining comes before the empty check, so the check sees the joined curves.
    page.JoinContiguous();
    if (page.m_curves.empty())
        return false;
    page.Clean();
    page.CalcExtents();
    page.Normalize();
    FitToPaper(page, s, false);
    SetNewJob(page, state);
    return true;
}

} // namespace

bool PrepareUserHpglPage(COnePage& page, const PrepareSettings& s)
{
    // Whether the page has curves is asked before cleaning, so a file of
    // nothing but dots becomes an empty job; the job starter drops it when
    // it is Auto.
    if (page.m_curves.empty())
        return false;
    page.Clean();
    if (s.PltFileUnit == 1)
        page.Scale(kInchUnitScale);
    page.CalcExtents();
    page.Normalize();
    FitToPaper(page, s, true);
    SetNewJob(page, NewJobState(s));
    return true;
}

bool PrepareFolderHpglPage(COnePage& page, const PrepareSettings& s, bool fromDir2,
                           const std::function<void()>& backup)
{
    page.Clean();
    if (backup)
        backup();
    if (fromDir2)
        page.Scale(kInchUnitScale);
    page.CalcExtents();
    page.Normalize();
    FitToPaper(page, s, true);
    SetNewJob(page, NewJobState(s));
    // The X length is taken in 64 bits, so extents spanning the whole int range cannot overflow
    // the subtraction.
    return static_cast<int64_t>(page.m_nMaxX) - page.m_nMinX > 0;
}

bool PrepareUserDxfPage(COnePage& page, const PrepareSettings& s)
{
    return PrepareDxf(page, s, NewJobState(s));
}

bool PrepareFolderDxfPage(COnePage& page, const PrepareSettings& s)
{
    return PrepareDxf(page, s, JOB_AUTO);
}

} // namespace brontel
