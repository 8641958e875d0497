#include "centre/JobListCommands.h"

#include <gtest/gtest.h>

#include <vector>

namespace brontel {
namespace {

struct CountingView : IJobListView {
    int refills = 0;
    int shown = -1;
    void RefreshList() override { ++refills; }
    void ShowPage(int index) override { shown = index; }
};

std::unique_ptr<COnePage> Page(const char* name, int lengthMm, int state = JOB_AUTO)
{
    auto page = std::make_unique<COnePage>();
    page->m_strFile = name;
    page->AddCurve().m_points = {{0, 0}, {lengthMm * 40, 400}};
    page->CalcExtents();
    page->m_nState = state;
    return page;
}

struct Fixture : testing::Test {
    CBrontelDoc doc;
    CountingView view;
    bool plotting = false;
    int language = 1;
    JobListCommands commands {doc, view, [this] { return plotting; }, language};
};

TEST_F(Fixture, StartPositionMustLieOneMillimetreInsideTheDrawing)
{
    doc.AddPage(Page("a", 100));
    const std::vector<int> first {0};
    struct Case {
        double entered;
        int stored;
        bool refused;
    };
    for (const Case c : {Case {99.0, 99, false}, Case {99.9, 99, false}, Case {100.0, 0, true}, Case {-5.7, -5, false}}) {
        const std::string refusal = commands.SetStartPosition(first, c.entered);
        EXPECT_EQ(doc.PageAt(0)->m_nStartMm, c.stored) << c.entered;
        EXPECT_EQ(refusal.empty(), !c.refused) << c.entered;
    }
    language = 0;
    EXPECT_EQ(commands.SetStartPosition(first, 500), "输入的起始点超过图形长度！");
}

TEST_F(Fixture, CopiesTakeTheWholePartOfTheFirstSelectedRow)
{
    doc.AddPage(Page("a", 10));
    doc.AddPage(Page("b", 10));
    const std::vector<int> rows {1, 0};
    commands.SetCopies(rows, 12.9);
    EXPECT_EQ(doc.PageAt(0)->m_nCopies, 12);
    EXPECT_EQ(doc.PageAt(1)->m_nCopies, 1);
}

TEST_F(Fixture, DeletingKeepsTheJobBeingPlottedAndAllIsRefusedWhilePlotting)
{
    doc.AddPage(Page("printing", 10, JOB_PRINTING));
    doc.AddPage(Page("other", 10, JOB_MANUAL));
    const std::vector<int> both {0, 1};
    commands.DeleteSelected(both);
    ASSERT_EQ(doc.Count(), 1u);
    EXPECT_EQ(doc.PageAt(0)->m_strFile, "printing");

    plotting = true;
    EXPECT_EQ(commands.DeleteAllRefusal(), "Failed!");
    EXPECT_FALSE(commands.DeleteAll());
    EXPECT_EQ(doc.Count(), 1u);
    plotting = false;
    EXPECT_TRUE(commands.DeleteAllRefusal().empty());
    EXPECT_TRUE(commands.DeleteAll());
    EXPECT_EQ(doc.Count(), 0u);
}

TEST_F(Fixture, HeaderClicksToggleTheSortOfTheirColumn)
{
    const int clicks[] = {6, 6, 5, 5, 5, 0};
    const int modes[] = {1, 2, 3, 4, 3, 3};
    for (size_t i = 0; i < std::size(clicks); ++i) {
        commands.HeaderClicked(clicks[i]);
        EXPECT_EQ(commands.SortMode(), modes[i]) << "click " << i;
    }
}

} // namespace
} // namespace brontel
