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
class HpglStrokePen final : public IStrokeSink {
public:
    explicit HpglStrokePen(HpglOpList& ops) : m_ops(ops) {}

    void Reset()
    {
        m_ptCurrent = {};
        m_ptLastDrawn = {};
    }

    void StrokeMoveTo(CPoint p) override;
    void StrokeLineTo(CPoint p) override;

private:
    HpglOpList& m_ops;
    CPoint m_ptCurrent;
    CPoint m_ptLastDrawn;
};

} // namespace brontel
