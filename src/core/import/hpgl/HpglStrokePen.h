#pragma once
#include "import/font/IStrokeSink.h"
#include "import/hpgl/HpglOp.h"

namespace brontel {

// Records the strokes of label text as Move and Draw operations. A
// pen-down run becomes one Move and one Draw with all its points; a line
// piece that does not continue from the last drawn point starts a new
// Move. On or left of X = 0 and on or below Y = 0 every piece starts a new
// Move; BuildPage joins such pieces again because each starts where the
// previous one ended.
//
// Label text has no bound of its own, so the points recorded are counted
// against a budget; once it is spent nothing more is recorded and Overflowed
// says so.
class HpglStrokePen final : public IStrokeSink {
public:
    explicit HpglStrokePen(HpglOpList& ops) : m_ops(ops) {}

    void Reset(size_t pointBudget)
    {
        m_ptCurrent = {};
        m_ptLastDrawn = {};
        m_nBudget = pointBudget;
        m_bOverflowed = false;
    }
    bool Overflowed() const { return m_bOverflowed; }

    void StrokeMoveTo(CPoint p) override;
    void StrokeLineTo(CPoint p) override;

private:
    HpglOpList& m_ops;
    CPoint m_ptCurrent;
    CPoint m_ptLastDrawn;
    size_t m_nBudget = 0;
    bool m_bOverflowed = false;
};

} // namespace brontel
