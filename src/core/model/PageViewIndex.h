#pragma once
// A grid over a page's curves for the drawing view, so that a frame costs
// what the screen shows and not what the page holds.
//
// Curves are cut into chunks of a few dozen consecutive segments, each with
// its bounding box; a uniform grid of cells lists the chunks that reach each
// cell. A query answers the chunks whose box meets a rectangle of page
// units, in page order (curve by curve, chunk by chunk), so a painter can
// join the chunks of one curve back into one polyline.
//
// The index points into the page by curve and point position only: it stays
// safe when the page changes, but then answers stale boxes. Whoever edits
// the page rebuilds it (IsFor tells a page that changed shape).
#include "model/COnePage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brontel {

struct PageBox {
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
};

class CPageViewIndex {
public:
    struct Chunk {
        uint32_t curve = 0;  // index into the page's m_curves
        uint32_t first = 0;  // first point; the chunk ends on its last point
        uint32_t count = 0;  // points, at least 1; neighbours share a point
        PageBox box;
    };

    static constexpr uint32_t kSegmentsPerChunk = 32;

    void Build(const COnePage& page);
    void Clear();
    // Whether the index was built from this page as it is now: same object,
    // same curve and point counts, same extents. An edit that keeps all of
    // these (moving curves) must rebuild by itself.
    bool IsFor(const COnePage& page) const;

    // The chunks whose box meets `box` (edges included), ascending.
    void Query(const PageBox& box, std::vector<uint32_t>& out) const;

    const std::vector<Chunk>& Chunks() const { return m_chunks; }
    size_t MemoryBytes() const;

private:
    struct Key {
        const COnePage* page = nullptr;
        size_t curves = 0;
        size_t points = 0;
        PageBox extents;
    };
    static Key KeyOf(const COnePage& page);

    std::vector<Chunk> m_chunks;
    std::vector<uint32_t> m_cellStart;  // m_cols * m_rows + 1 offsets into m_cellItems
    std::vector<uint32_t> m_cellItems;
    mutable std::vector<uint64_t> m_hit;  // one bit per chunk, all clear between queries
    int64_t m_originX = 0;
    int64_t m_originY = 0;
    int64_t m_cell = 1;
    int64_t m_cols = 0;
    int64_t m_rows = 0;
    Key m_key;
};

} // namespace brontel
