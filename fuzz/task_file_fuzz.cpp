// libFuzzer target: any bytes as a task file. Loading must fail cleanly or
// give pages that store and load again to the same bytes.
#include "model/PageArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace brontel;
    const PageListLoad loaded = LoadPageList(std::span<const uint8_t>(data, size));
    if (!loaded.ok)
        return 0;
    // What a load gives, stored, is a task file this program wrote: it must
    // read back to the same list.
    const std::vector<uint8_t> stored = StorePageListBytes(loaded.pages);
    const PageListLoad again = LoadPageList(stored);
    if (!again.ok || again.trailingBytes != 0 || StorePageListBytes(again.pages) != stored)
        std::abort();
    return 0;
}
