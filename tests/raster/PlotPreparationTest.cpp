#include "raster/PlotPreparation.h"

#include <gtest/gtest.h>

using namespace brontel;

namespace {

COnePage Job()
{
    COnePage job;
    CCurve& c = job.AddCurve();
    c.m_points = {{0, 0}, {4000, 1000}};
    job.CalcExtents();
    job.m_nStartMm = 10;
    return job;
}

} // namespace

TEST(PlotPreparation, WorkingPageIsAPreparedCopy)
{
    const COnePage job = Job();
    MachineParams mp = StartupDefaults(0);
    mp.wXCalib = 5000;  // a metre plots as half a metre: X is doubled
    COnePage working;
    working.AddCurve().m_points = {{7, 7}, {8, 8}};  // a previous job's leftovers
    PrepareWorkingPage(job, mp, working);

    ASSERT_EQ(job.m_curves.size(), 1u);
    EXPECT_EQ(job.m_curves[0]->m_points[1], (CPoint{4000, 1000}));

    // The job's curve and three end dashes at the drawing's end (X 4000
    // before calibration), all doubled along X and moved back 10 mm.
    ASSERT_EQ(working.m_curves.size(), 4u);
    EXPECT_EQ(working.m_curves[0]->m_points[1], (CPoint{8000 - 400, 1000}));
    EXPECT_EQ(working.m_curves[1]->m_points, (std::vector<CPoint>{{7600, 0}, {7600, 100}}));
    EXPECT_EQ(working.m_curves[3]->m_points, (std::vector<CPoint>{{7600, 800}, {7600, 1000}}));
    EXPECT_EQ(working.m_nMaxX, 8000 - 400);
    EXPECT_EQ(working.m_nMaxY, 1000);
}

TEST(PlotPreparation, CleaningBarsComeInFrontWhenAsked)
{
    const struct {
        int autoClean;
        size_t curves;
        int maxX;
    } cases[] = {{0, 4, 4000 - 400}, {1, 4 + 40 * 35, 5000 - 400}, {2, 4, 4000 - 400}};
    for (const auto& c : cases) {
        COnePage page = Job();
        MachineParams mp = StartupDefaults(0);
        mp.byAutoClean = static_cast<uint8_t>(c.autoClean);
        PreparePageForPlot(page, mp);
        EXPECT_EQ(page.m_curves.size(), c.curves) << c.autoClean;
        EXPECT_EQ(page.m_nMaxX, c.maxX) << c.autoClean;
    }
}
