#pragma once
// A USB plotter in memory: records every transfer and answers reads from a
// script. Shared state lives in FakeUsbDevice so a test keeps a handle on it
// after the backend has moved into the transport.
#include "link/IUsbBackend.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace brontel::test {

struct UsbTransfer {
    uint8_t endpoint = 0;
    std::vector<uint8_t> bytes;  // written bytes, or for a read the length asked as size
    unsigned timeoutMs = 0;
};

struct FakeUsbDevice {
    bool attached = true;
    bool claimFails = false;
    int shortWriteBy = 0;  // a write reports this many bytes fewer than asked
    std::deque<std::vector<uint8_t>> replies;
    std::vector<UsbTransfer> writes;
    std::vector<UsbTransfer> reads;
    int opens = 0, closes = 0, claims = 0, releases = 0;
    bool open = false;
};

class FakeUsbBackend : public IUsbBackend {
public:
    explicit FakeUsbBackend(std::shared_ptr<FakeUsbDevice> device) : m_dev(std::move(device)) {}

    bool Find(uint16_t vendor, uint16_t product) override
    {
        return m_dev->attached && vendor == 0xA728 && product == 0x052C;
    }
    bool Open() override
    {
        ++m_dev->opens;
        m_dev->open = true;
        return true;
    }
    bool Claim(int interfaceNumber) override
    {
        ++m_dev->claims;
        return interfaceNumber == 0 && !m_dev->claimFails;
    }
    int BulkWrite(uint8_t endpoint, const uint8_t* data, int length, unsigned timeoutMs) override
    {
        m_dev->writes.push_back({endpoint, std::vector<uint8_t>(data, data + length), timeoutMs});
        return length - m_dev->shortWriteBy;
    }
    int BulkRead(uint8_t endpoint, uint8_t* data, int length, unsigned timeoutMs) override
    {
        m_dev->reads.push_back({endpoint, std::vector<uint8_t>(static_cast<size_t>(length)), timeoutMs});
        if (m_dev->replies.empty())
            return -7;  // LIBUSB_ERROR_TIMEOUT
        const auto reply = m_dev->replies.front();
        m_dev->replies.pop_front();
        if (static_cast<int>(reply.size()) > length)
            return -8;  // LIBUSB_ERROR_OVERFLOW
        std::copy(reply.begin(), reply.end(), data);
        return static_cast<int>(reply.size());
    }
    void Release(int) override { ++m_dev->releases; }
    void Close() override
    {
        ++m_dev->closes;
        m_dev->open = false;
    }

private:
    std::shared_ptr<FakeUsbDevice> m_dev;
};

} // namespace brontel::test
