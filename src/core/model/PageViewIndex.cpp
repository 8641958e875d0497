/*
 * Builds a spatial index over a page for the drawing view. Each curve is cut into overlapping
 * chunks of points with bounding boxes. A uniform grid records which chunks reach each cell, as
 * per-cell offsets into one flat id array. Query walks the cells under a rectangle, marks the
 * matching chunks in a bitset and reads the bits back in ascending order. Build must run before
 * Query.
 */
#include "model/PageViewIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace brontel {

namespace {

// About two chunks per cell, and never a grid big enough to cost more than
// the chunks themselves.
constexpr int64_t kMaxCells = int64_t(1) << 20;

} // namespace

CPageViewIndex::Key CPageViewIndex::KeyOf(const COnePage& page)
{
    return {&page, page.m_curves.size(), page.PointCount(),
            {page.m_nMinX, page.m_nMinY, page.m_nMaxX, page.m_nMaxY}};
}

bool CPageViewIndex::IsFor(const COnePage& page) const
{
    const Key k = KeyOf(page);
    return m_key.page == k.page && m_key.curves == k.curves && m_key.points == k.points &&
           m_key.extents.minX == k.extents.minX && m_key.extents.minY == k.extents.minY &&
           m_key.extents.maxX == k.extents.maxX && m_key.extents.maxY == k.extents.maxY;
}

void CPageViewIndex::Clear()
{
    m_chunks.clear();
    // A single zero offset keeps m_cellStart at m_cols * m_rows + 1 entries even with no cells.
    m_cellStart.assign(1, 0);
    m_cellItems.clear();
    m_hit.clear();
    m_cols = m_rows = 0;
    m_key = {};
}

void CPageViewIndex::Build(const COnePage& page)
{
    Clear();
    m_key = KeyOf(page);
    PageBox all {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (uint32_t c = 0; c < page.m_curves.size(); ++c) {
        const auto& pts = page.m_curves[c]->m_points;
        for (size_t first = 0; first < pts.size();) {
            // Each chunk spans up to kSegmentsPerChunk segments, and the next chunk starts on this
            // chunk's last point. So 70 points give chunks 0–32, 32–64 and 64–69. A one-point
            // curve gives one one-point chunk. An empty curve gives none, since the loop guard
            // fails before pts.size() - 1 is used.
            const size_t last = std::min(pts.size() - 1, first + kSegmentsPerChunk);
            Chunk chunk {c, uint32_t(first), uint32_t(last - first + 1),
                         {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}};
            for (size_t i = first; i <= last; ++i) {
                chunk.box.minX = std::min(chunk.box.minX, pts[i].x);
                chunk.box.maxX = std::max(chunk.box.maxX, pts[i].x);
                chunk.box.minY = std::min(chunk.box.minY, pts[i].y);
                chunk.box.maxY = std::max(chunk.box.maxY, pts[i].y);
            }
            all.minX = std::min(all.minX, chunk.box.minX);
            all.maxX = std::max(all.maxX, chunk.box.maxX);
            all.minY = std::min(all.minY, chunk.box.minY);
            all.maxY = std::max(all.maxY, chunk.box.maxY);
            m_chunks.push_back(chunk);
            if (last == pts.size() - 1)
                break;
            first = last;
        }
    }
    // One bit per chunk, rounded up to whole words: 65 chunks take 2 words.
    m_hit.assign((m_chunks.size() + 63) / 64, 0);
    if (m_chunks.empty())
        return;

    const double w = double(all.maxX) - all.minX + 1;
    const double h = double(all.maxY) - all.minY + 1;
    const double cells = std::clamp(double(m_chunks.size()) / 2, 1.0, double(kMaxCells));
    // The cell side aims at about two chunks per cell, never below 64 units. For a page 100000 by
    // 40000 with 1000 chunks, 500 cells give a side of 2829, so 36 columns and 15 rows.
    m_cell = std::max<int64_t>(64, int64_t(std::ceil(std::sqrt(w * h / cells))));
    // A long thin page would make a square cell far wider than needed.
    m_cell = std::min<int64_t>(m_cell, std::max<int64_t>(64, int64_t(std::max(w, h) / 4)));
    // Doubling the side until the grid fits kMaxCells bounds the offset array however sparse the
    // chunks are.
    while ((int64_t(w) / m_cell + 1) * (int64_t(h) / m_cell + 1) > kMaxCells)
        m_cell *= 2;
    m_originX = all.minX;
    m_originY = all.minY;
    m_cols = int64_t(w) / m_cell + 1;
    m_rows = int64_t(h) / m_cell + 1;

    const auto cellRange = [&](const PageBox& b, int64_t& c0, int64_t& c1, int64_t& r0, int64_t& r1) {
        c0 = (b.minX - m_originX) / m_cell;
        c1 = (b.maxX - m_originX) / m_cell;
        r0 = (b.minY - m_originY) / m_cell;
        r1 = (b.maxY - m_originY) / m_cell;
    };
    // In the counting pass a chunk is counted in every cell its box reaches. The boxes lie inside
    // the page box, so every index stays within the grid.
    std::vector<uint32_t> counts(size_t(m_cols * m_rows) + 1, 0);
    for (const Chunk& ch : m_chunks) {
        int64_t c0, c1, r0, r1;
        cellRange(ch.box, c0, c1, r0, r1);
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                ++counts[size_t(r * m_cols + c)];
    }
    m_cellStart.assign(counts.size(), 0);
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < counts.size(); ++i) {
        m_cellStart[i] = sum;
        sum += counts[i];
    }
    m_cellStart.back() = sum;
    m_cellItems.assign(sum, 0);
    // Filling in chunk-id order leaves each cell's list ascending.
    std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
    for (uint32_t id = 0; id < m_chunks.size(); ++id) {
        int64_t c0, c1, r0, r1;
        cellRange(m_chunks[id].box, c0, c1, r0, r1);
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                m_cellItems[fill[size_t(r * m_cols + c)]++] = id;
    }
}

void CPageViewIndex::Query(const PageBox& box, std::vector<uint32_t>& out) const
{
    out.clear();
    if (m_chunks.empty() || box.maxX < box.minX || box.maxY < box.minY)
        return;
    // Page coordinates become cell indexes clamped to the grid; a rectangle wholly outside gives
    // an empty range and returns.
    const int64_t c0 = std::max<int64_t>(0, (int64_t(box.minX) - m_originX) / m_cell - (box.minX < m_originX));
    const int64_t c1 = std::min<int64_t>(m_cols - 1, (int64_t(box.maxX) - m_originX) / m_cell);
    const int64_t r0 = std::max<int64_t>(0, (int64_t(box.minY) - m_originY) / m_cell - (box.minY < m_originY));
    const int64_t r1 = std::min<int64_t>(m_rows - 1, (int64_t(box.maxY) - m_originY) / m_cell);
    if (c0 > c1 || r0 > r1)
        return;
    size_t lowWord = m_hit.size(), highWord = 0;
    for (int64_t r = r0; r <= r1; ++r) {
        const size_t row = size_t(r * m_cols);
        // Cells of one row are stored one after another, so the chunks of columns c0 through c1
        // form one contiguous span of m_cellItems.
        for (size_t i = m_cellStart[row + size_t(c0)]; i < m_cellStart[row + size_t(c1) + 1]; ++i) {
            const uint32_t id = m_cellItems[i];
            const PageBox& b = m_chunks[id].box;
            if (b.maxX < box.minX || b.minX > box.maxX || b.maxY < box.minY || b.minY > box.maxY)
                continue;
            // A chunk that reaches several cells is found more than once, and setting its bit
            // removes the duplicates. The word bounds limit the readout to words that can hold a
            // hit.
            m_hit[id >> 6] |= uint64_t(1) << (id & 63);
            lowWord = std::min<size_t>(lowWord, id >> 6);
            highWord = std::max<size_t>(highWord, id >> 6);
        }
    }
    // The bits give page order without sorting, and are cleared on the way.
    for (size_t w = lowWord; w <= highWord && w < m_hit.size(); ++w) {
        uint64_t bits = m_hit[w];
        m_hit[w] = 0;
        while (bits) {
            out.push_back(uint32_t(w * 64 + size_t(std::countr_zero(bits))));
            bits &= bits - 1;
        }
    }
}

size_t CPageViewIndex::MemoryBytes() const
{
    // Counts capacity rather than size, so it reports what the vectors have allocated.
    return m_chunks.capacity() * sizeof(Chunk) + m_cellStart.capacity() * sizeof(uint32_t) +
           m_cellItems.capacity() * sizeof(uint32_t) + m_hit.capacity() * sizeof(uint64_t);
}

} // namespace brontel
