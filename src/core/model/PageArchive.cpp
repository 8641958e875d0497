/*
 * Writes curves, pages and page lists to an archive and reads them back; each loader reads the
 * fields in exactly the order its writer wrote them. In a list, each page and each curve is
 * preceded by an object tag naming its class. A list load fails as a whole: a reader failure
 * discards the pages read so far and reports the reader's error instead.
 */
#include "model/PageArchive.h"

namespace brontel {

namespace {
constexpr const char* kCurveClass = "CCurve";
constexpr const char* kPageClass = "COnePage";
constexpr const char* kCurveTag = "QELO";
// Bytes per stored point, two 32-bit coordinates, given to ReadCount as the size of each element.
constexpr size_t kPointBytes = 8;
constexpr size_t kMinTaggedObjectBytes = 2;
} // namespace

void StoreCurve(ArchiveWriter& ar, const CCurve& curve)
{
    // A curve stores MaxX, MaxY, MinX, MinY, unlike a page's MaxX, MinX, MaxY, MinY; LoadCurve
    // mirrors this order.
    ar.WriteString(kCurveTag);
    ar.WriteI32(curve.m_nPen);
    ar.WriteI32(curve.m_nMaxX);
    ar.WriteI32(curve.m_nMaxY);
    ar.WriteI32(curve.m_nMinX);
    ar.WriteI32(curve.m_nMinY);
    ar.WriteI32(curve.m_nLineStyle);
    ar.WriteCount(static_cast<uint32_t>(curve.m_points.size()));
    for (const CPoint& p : curve.m_points) {
        ar.WriteI32(p.x);
        ar.WriteI32(p.y);
    }
}

void StorePage(ArchiveWriter& ar, const COnePage& page, StoredStates states)
{
    // m_nCopies and m_bChecked are not stored, so a loaded page starts with one copy and
    // unchecked.
    const bool park = page.m_nState == JOB_PRINTING
        || (states == StoredStates::ParkQueued && page.m_nState == JOB_AUTO);
    // Example: under ParkQueued an Auto job is written as Manual, 0.
    ar.WriteI32(park ? JOB_MANUAL : page.m_nState);
    ar.WriteI32(page.m_nMaxX);
    ar.WriteI32(page.m_nMinX);
    ar.WriteI32(page.m_nMaxY);
    ar.WriteI32(page.m_nMinY);
    ar.WriteI32(page.m_nStartMm);
    ar.WriteString(page.m_strFile);
    ar.WriteI64(page.m_tAdded);
    ar.WriteCount(static_cast<uint32_t>(page.m_curves.size()));
    for (const auto& c : page.m_curves) {
        ar.WriteObjectTag(kCurveClass);
        StoreCurve(ar, *c);
    }
}

void StorePageList(ArchiveWriter& ar, const PageList& pages, StoredStates states)
{
    ar.WriteCount(static_cast<uint32_t>(pages.size()));
    for (const auto& p : pages) {
        ar.WriteObjectTag(kPageClass);
        StorePage(ar, *p, states);
    }
}

std::vector<uint8_t> StorePageListBytes(const PageList& pages, StoredStates states)
{
    ArchiveWriter ar;
    StorePageList(ar, pages, states);
    return ar.TakeBytes();
}

std::unique_ptr<CCurve> LoadCurve(ArchiveReader& ar)
{
    auto curve = std::make_unique<CCurve>();
    ar.ReadString16();  // the constant "QELO"; its content is not checked
    curve->m_nPen = ar.ReadI32();
    curve->m_nMaxX = ar.ReadI32();
    curve->m_nMaxY = ar.ReadI32();
    curve->m_nMinX = ar.ReadI32();
    curve->m_nMinY = ar.ReadI32();
    curve->m_nLineStyle = ar.ReadI32();
    const uint32_t n = ar.ReadCount(kPointBytes);
    // The count is checked before resize, so a failed read allocates nothing for points.
    if (ar.Failed())
        return nullptr;
    curve->m_points.resize(n);
    for (CPoint& p : curve->m_points) {
        p.x = ar.ReadI32();
        p.y = ar.ReadI32();
    }
    // A short read inside the loop shows only here; the points read so far are discarded with the
    // curve.
    if (ar.Failed())
        return nullptr;
    return curve;
}

std::unique_ptr<COnePage> LoadPage(ArchiveReader& ar)
{
    auto page = std::make_unique<COnePage>();
    page->m_nState = ar.ReadI32();
    // Nothing is being plotted after loading; a state this program never
    // writes would index past the state texts of the job list.
    if (page->m_nState != JOB_AUTO && page->m_nState != JOB_DONE)
        page->m_nState = JOB_MANUAL;
    page->m_nMaxX = ar.ReadI32();
    page->m_nMinX = ar.ReadI32();
    page->m_nMaxY = ar.ReadI32();
    page->m_nMinY = ar.ReadI32();
    page->m_nStartMm = ar.ReadI32();
    page->m_strFile = ar.ReadString();
    page->m_tAdded = ar.ReadI64();
    // Checked before reserve, so a failed count reserves nothing.
    const uint32_t n = ar.ReadCount(kMinTaggedObjectBytes);
    if (ar.Failed())
        return nullptr;
    page->m_curves.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        if (!ar.ReadObjectTag(kCurveClass))
            return nullptr;
        auto curve = LoadCurve(ar);
        if (!curve)
            return nullptr;
        page->m_curves.push_back(std::move(curve));
    }
    return page;
}

PageListLoad LoadPageList(std::span<const uint8_t> bytes)
{
    PageListLoad result;
    ArchiveReader ar(bytes);
    const uint32_t n = ar.ReadCount(kMinTaggedObjectBytes);
    PageList pages;
    // After a break, the reader's failed state below decides whether the list is kept.
    for (uint32_t i = 0; i < n && !ar.Failed(); ++i) {
        if (!ar.ReadObjectTag(kPageClass))
            break;
        auto page = LoadPage(ar);
        if (!page)
            break;
        pages.push_back(std::move(page));
    }
    // Bytes after the list are ignored, as the archive always has.
    if (ar.Failed()) {
        result.error = ar.Error();
        return result;
    }
    result.ok = true;
    result.pages = std::move(pages);
    // Counted for the caller, since loading itself ignores what follows the list.
    result.trailingBytes = ar.Remaining();
    return result;
}

} // namespace brontel
