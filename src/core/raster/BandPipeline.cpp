#include "raster/BandPipeline.h"

#include "raster/BandCompression.h"

namespace brontel {

BandPipeline::BandPipeline(CBandRaster& raster) : m_raster(raster), m_count(raster.BandCount())
{
    m_builder = std::thread([this] { Build(); });
}

BandPipeline::~BandPipeline()
{
    Stop();
}

void BandPipeline::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_builder.joinable())
        m_builder.join();
}

void BandPipeline::Build()
{
    for (int band = 0; band < m_count; ++band) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || SlotFree(band); });
            if (m_stop)
                return;
        }
        // Outside the lock: the sender reads the other slot meanwhile.
        const int slot = band % CBandRaster::kCompressedSlots;
        const int length = m_raster.BuildBand(band) == 0 ? m_raster.CompressBand(slot) : -1;
        {
            std::lock_guard lock(m_mutex);
            m_length[slot] = length;
            m_built = band + 1;
            m_failed = length < 0;
        }
        m_changed.notify_all();
        if (length < 0)
            return;  // the sender gives the job up at this band
    }
}

std::optional<BandPipeline::Band> BandPipeline::Take(int band)
{
    if (band < 0 || band >= m_count)
        return Band {};
    std::unique_lock lock(m_mutex);
    if (band < m_held)
        return Band {};  // its slot may hold a later band by now
    if (band > m_held) {
        m_held = band;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [&] { return m_stop || m_failed || m_built > band; });
    if (m_stop)
        return std::nullopt;
    if (m_built <= band)
        return Band {};
    const int slot = band % CBandRaster::kCompressedSlots;
    const int length = m_length[slot];
    if (length < 0)
        return Band {};
    return Band {{m_raster.CompressedBand(slot), PaddedLength(static_cast<size_t>(length))}, length};
}

} // namespace brontel
