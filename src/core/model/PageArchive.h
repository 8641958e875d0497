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

// How job states are stored. A job being plotted is always stored as Manual:
// after a restart nothing plots it. ParkQueued also stores jobs waiting to
// be plotted (Auto) as Manual, for copies of the list that may be restored
// after a crash, when the list on disk may be older than what was plotted.
enum class StoredStates { AsHeld, ParkQueued };

void StoreCurve(ArchiveWriter& ar, const CCurve& curve);
void StorePage(ArchiveWriter& ar, const COnePage& page, StoredStates states = StoredStates::AsHeld);
void StorePageList(ArchiveWriter& ar, const PageList& pages, StoredStates states = StoredStates::AsHeld);

// Each returns null (and leaves ar failed) on malformed input.
std::unique_ptr<CCurve> LoadCurve(ArchiveReader& ar);
std::unique_ptr<COnePage> LoadPage(ArchiveReader& ar);

struct PageListLoad {
    bool ok = false;
    std::string error;  // why loading failed, when !ok
    PageList pages;     // empty unless ok
    size_t trailingBytes = 0;  // bytes after the list, which loading ignores
};

// Reads a whole task-file image.
PageListLoad LoadPageList(std::span<const uint8_t> bytes);
std::vector<uint8_t> StorePageListBytes(const PageList& pages, StoredStates states = StoredStates::AsHeld);

} // namespace brontel
