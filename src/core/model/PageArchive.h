#pragma once
// Stored form of curves, pages and page lists (the task-file layout).
#include "model/Archive.h"
#include "model/COnePage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brontel {

using PageList = std::vector<std::unique_ptr<COnePage>>;

void StoreCurve(ArchiveWriter& ar, const CCurve& curve);
void StorePage(ArchiveWriter& ar, const COnePage& page);
void StorePageList(ArchiveWriter& ar, const PageList& pages);

// Each returns null (and leaves ar failed) on malformed input.
std::unique_ptr<CCurve> LoadCurve(ArchiveReader& ar);
std::unique_ptr<COnePage> LoadPage(ArchiveReader& ar);

struct PageListLoad {
    bool ok = false;
    std::string error;  // why loading failed, when !ok
    PageList pages;     // empty unless ok
};

// Reads a whole task-file image.
PageListLoad LoadPageList(std::span<const uint8_t> bytes);
std::vector<uint8_t> StorePageListBytes(const PageList& pages);

} // namespace brontel
