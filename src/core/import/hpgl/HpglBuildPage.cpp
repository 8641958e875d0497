// Cutting the operation list into curves of a page.
#include "import/hpgl/CHpglFile.h"
#include "platform/Numeric.h"

#include <algorithm>
#include <memory>

namespace brontel {

namespace {

class PageBuilder {
public:
    explicit PageBuilder(COnePage& page) : m_page(page) { StartCurve(0); }

    void Draw(std::span<const int32_t> v)
    {
        const size_t pairs = v.size() / 2;
        if (pairs == 0)
            return;
        auto& pts = m_curve->m_points;
        const size_t at = pts.size();
        pts.resize(at + pairs);
        for (size_t i = 0; i < pairs; ++i)
            pts[at + i] = {ShiftX(v[2 * i]), v[2 * i + 1]};
    }

    // `nextPoints`: points of the Draw that usually follows, to size the curve once.
    void Move(std::span<const int32_t> v, size_t nextPoints)
    {
        if (v.size() < 2)
            return;
        const CPoint p{ShiftX(v[0]), v[1]};
        auto& pts = m_curve->m_points;
        // A run that starts where the last one ended stays in the same curve
        // (the joint point is repeated).
        if (!pts.empty() && pts.back() != p) {
            AppendCurve();
            StartCurve(m_style);
        }
        if (m_curve->m_points.empty())
            m_curve->m_points.reserve(1 + nextPoints);
        m_curve->m_points.push_back(p);
    }

    // Consecutive pages are laid one after another along X with no gap.
    void PageAdvance()
    {
        if (!m_curve->m_points.empty())
            AppendCurve();
        if (!m_page.m_curves.empty())
            m_offset = PageMaxX();
        StartCurve(0);
        m_style = 0;
    }

    // The curve in progress keeps its style once it has points. A curve
    // with no points yet takes the new style: otherwise a line type set
    // before the first stroke of a file or page would be lost.
    void LineType(std::span<const int32_t> v)
    {
        m_style = v.empty() ? 0 : v[0];
        if (m_curve->m_points.empty())
            m_curve->m_nLineStyle = m_style;
    }

    void Finish()
    {
        if (!m_curve->m_points.empty())
            AppendCurve();
    }

private:
    int32_t ShiftX(int32_t x) const { return ClampToInt(static_cast<int64_t>(x) + m_offset); }

    void StartCurve(int style)
    {
        m_curve = std::make_unique<CCurve>();
        m_curve->m_nPen = 1;
        m_curve->m_nLineStyle = style;
    }

    void AppendCurve() { m_page.m_curves.push_back(std::move(m_curve)); }

    // The page's maximum X over every point, kept up to date incrementally:
    // a file of many pages would otherwise recompute the extents of the
    // whole page at every page advance.
    int32_t PageMaxX()
    {
        for (; m_scanned < m_page.m_curves.size(); ++m_scanned) {
            for (const CPoint& q : m_page.m_curves[m_scanned]->m_points) {
                m_maxX = m_haveMax ? std::max(m_maxX, q.x) : q.x;
                m_haveMax = true;
            }
        }
        return m_haveMax ? m_maxX : 0;
    }

    COnePage& m_page;
    std::unique_ptr<CCurve> m_curve;
    int m_style = 0;
    int64_t m_offset = 0;
    size_t m_scanned = 0;  // page curves already folded into m_maxX
    int32_t m_maxX = 0;
    bool m_haveMax = false;
};

} // namespace

void CHpglFile::BuildPage(COnePage& page, bool copyFileInfo) const
{
    if (copyFileInfo) {
        page.m_strFile = path;
        page.m_tAdded = m_tFileTime;
    }
    PageBuilder b(page);
    const size_t count = m_ops.Size();
    for (size_t i = 0; i < count; ++i) {
        const HpglOp op = m_ops[i];
        switch (op.kind) {
        case HpglOpKind::Draw:
            b.Draw(op.values);
            break;
        case HpglOpKind::Move: {
            const bool drawNext = i + 1 < count && m_ops[i + 1].kind == HpglOpKind::Draw;
            b.Move(op.values, drawNext ? m_ops[i + 1].values.size() / 2 : 0);
            break;
        }
        case HpglOpKind::PageAdvance:
            b.PageAdvance();
            break;
        case HpglOpKind::LineType:
            b.LineType(op.values);
            break;
        case HpglOpKind::PenSelect:
            break;  // every curve is drawn with pen 1
        }
    }
    b.Finish();
}

} // namespace brontel
