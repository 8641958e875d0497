#include "import/dxf/EntityArena.h"

#include <new>

namespace brontel {

void* CEntityArena::Allocate(size_t size)
{
    constexpr size_t kAlign = 8;
    constexpr size_t kLargest = size_t{1} << 40;
    if (size == 0 || size > kLargest)
        return nullptr;
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size <= m_nLeft) {
        void* p = m_pCur;
        m_pCur += size;
        m_nLeft -= size;
        return p;
    }
    // A record bigger than half a chunk gets its own chunk and leaves the
    // current one in use, so little room is wasted either way.
    const bool own = size > kChunkSize / 2;
    const size_t chunk = own ? (size + kChunkSize - 1) / kChunkSize * kChunkSize : kChunkSize;
    std::unique_ptr<std::byte[]> mem(new (std::nothrow) std::byte[chunk]);
    if (!mem)
        return nullptr;
    std::byte* p = mem.get();
    m_chunks.push_back(std::move(mem));
    m_nReserved += chunk;
    if (!own) {
        m_pCur = p + size;
        m_nLeft = chunk - size;
    }
    return p;
}

void CEntityArena::Clear()
{
    m_chunks.clear();
    m_pCur = nullptr;
    m_nLeft = 0;
    m_nReserved = 0;
}

} // namespace brontel
