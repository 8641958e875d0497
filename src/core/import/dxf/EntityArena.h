#pragma once
// Storage of entity records: memory is taken in chunks of 64 KB (a record
// larger than that gets a chunk of its own), so a large drawing costs one
// allocation per 64 KB instead of one per entity. Records never move.
#include <cstddef>
#include <memory>
#include <vector>

namespace brontel {

class CEntityArena {
public:
    static constexpr size_t kChunkSize = 64 * 1024;

    // 8-byte aligned room for size bytes, or nullptr when memory runs out.
    void* Allocate(size_t size);
    void Clear();
    size_t BytesReserved() const { return m_nReserved; }

private:
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_pCur = nullptr;
    size_t m_nLeft = 0;
    size_t m_nReserved = 0;
};

} // namespace brontel
