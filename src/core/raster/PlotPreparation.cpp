#include "raster/PlotPreparation.h"

namespace brontel {

void PreparePageForPlot(COnePage& page, const MachineParams& mp)
{
    // The dashes go where the stored extents say the drawing ends: the
    // job's extents as the job list keeps them, before calibration.
    page.AddEndDashes();
    page.ApplyCalibration(mp.wXCalib, mp.wYCalib);
    if (mp.byAutoClean == 1)
        page.AddTestBars();
    page.CalcExtents();
    page.ApplyStartPos();
}

void PrepareWorkingPage(const COnePage& job, const MachineParams& mp, COnePage& working)
{
    working.RemoveAllCurves();
    working.CopyFrom(job);
    PreparePageForPlot(working, mp);
}

} // namespace brontel
