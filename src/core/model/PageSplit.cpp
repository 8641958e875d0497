// Cutting a page along X (into a second page) and across Y (into strips).
#include "model/COnePage.h"

#include "platform/Numeric.h"

#include <deque>

namespace brontel {

namespace {

__extension__ typedef __int128 Int128;

// a * b / c truncated toward zero. Coordinate differences need 33 bits, so
// their product can pass 63 bits on extreme drawings; the quotient always
// lies between 0 and b here, so it fits again.
int64_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    return static_cast<int64_t>(static_cast<Int128>(a) * b / c);
}

int Add(int64_t a, int64_t b)
{
    return ClampToInt(a + b);
}

std::unique_ptr<CCurve> Segment(const CCurve& like, CPoint a, CPoint b)
{
    auto c = std::make_unique<CCurve>();
    c->CopyFrom(like);
    c->m_points = {a, b};
    return c;
}

} // namespace

void COnePage::SplitX(COnePage& target, int L)
{
    if (m_curves.empty())
        return;
    SplitToSegments();
    std::vector<std::unique_ptr<CCurve>> kept;
    kept.reserve(m_curves.size());
    for (auto& seg : m_curves) {
        CPoint& p0 = seg->m_points[0];
        CPoint& p1 = seg->m_points[1];
        const int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
        if (x0 <= L && x1 <= L) {
            kept.push_back(std::move(seg));
        } else if (x0 < L && L < x1) {
            const int ym = Add(y0, MulDiv(L - x0, y1 - y0, x1 - x0));
            target.m_curves.push_back(Segment(*seg, {0, ym}, {Add(x1, -L), p1.y}));
            p1 = {L, ym};
            kept.push_back(std::move(seg));
        } else if (x1 < L && L < x0) {
            const int ym = Add(y0, MulDiv(L - x0, y1 - y0, x1 - x0));
            target.m_curves.push_back(Segment(*seg, {Add(x0, -L), p0.y}, {0, ym}));
            p0 = {L, ym};
            kept.push_back(std::move(seg));
        } else {
            p0.x = Add(x0, -L);
            p1.x = Add(x1, -L);
            target.m_curves.push_back(std::move(seg));
        }
    }
    m_curves = std::move(kept);
    JoinContiguous();
    CalcExtents();
    target.CalcExtents();
}

void COnePage::SplitY(int W)
{
    if (m_curves.empty())
        return;
    CalcExtents();
    // A width of zero or less would divide by zero; callers check the width
    // against the paper, this keeps a bad setting from hanging the program.
    if (W <= 0 || W >= m_nMaxY)
        return;
    SplitToSegments();
    const int passes = m_nMaxY / W;
    const int64_t S = static_cast<int64_t>(m_nMaxX) + 1200;

    // Each pass walks the segments up to a bound fixed at the pass start:
    // a cut segment stays and its new piece is appended with the bound grown
    // by one; a segment wholly beyond W is moved to the end with the bound
    // shrunk by one. Seen as a queue, the segments not yet visited are popped
    // from the front and `budget` counts how many more the pass visits: the
    // appended segments are visited only if the budget reaches them, exactly
    // as with the index walk, without shifting the array on every removal.
    std::deque<std::unique_ptr<CCurve>> rest(std::make_move_iterator(m_curves.begin()),
                                             std::make_move_iterator(m_curves.end()));
    std::vector<std::unique_ptr<CCurve>> done;
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        done.clear();
        done.reserve(rest.size());
        for (size_t budget = rest.size(); budget > 0;) {
            std::unique_ptr<CCurve> seg = std::move(rest.front());
            rest.pop_front();
            CPoint& p0 = seg->m_points[0];
            CPoint& p1 = seg->m_points[1];
            const int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
            if (y0 <= W && y1 <= W) {
                done.push_back(std::move(seg));
                --budget;
            } else if (y0 < W && W < y1) {
                const int xm = Add(x0, MulDiv(W - y0, x1 - x0, y1 - y0));
                rest.push_back(Segment(*seg, {Add(xm, S), 0}, {Add(x1, S), Add(y1, -W)}));
                p1 = {xm, W};
                done.push_back(std::move(seg));
                changed = true;
            } else if (y1 < W && W < y0) {
                const int xm = Add(x0, MulDiv(W - y0, x1 - x0, y1 - y0));
                rest.push_back(Segment(*seg, {Add(x0, S), Add(y0, -W)}, {Add(xm, S), 0}));
                p0 = {xm, W};
                done.push_back(std::move(seg));
                changed = true;
            } else {
                p0 = {Add(x0, S), Add(y0, -W)};
                p1 = {Add(x1, S), Add(y1, -W)};
                rest.push_back(std::move(seg));
                --budget;
                changed = true;
            }
        }
        for (auto& seg : rest)
            done.push_back(std::move(seg));
        rest.clear();
        rest.insert(rest.end(), std::make_move_iterator(done.begin()), std::make_move_iterator(done.end()));
        // A pass that changed nothing leaves every later pass nothing to do.
        if (!changed)
            break;
    }
    m_curves.assign(std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    JoinContiguous();
    CalcExtents();
}

} // namespace brontel
