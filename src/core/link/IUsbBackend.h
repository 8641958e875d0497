#pragma once
// The few USB calls the USB transport makes, so that it can run against
// libusb-1.0 or against a fake device. A backend holds at most one open
// device, the one the last Find located. Called under the transport's lock.
#include <cstdint>

namespace brontel {

class IUsbBackend {
public:
    virtual ~IUsbBackend() = default;

    // Locates the first device with these ids, in bus order; false when none is attached.
    virtual bool Find(uint16_t vendor, uint16_t product) = 0;
    virtual bool Open() = 0;
    virtual bool Claim(int interfaceNumber) = 0;
    // Bytes transferred, or negative on failure (time-out included).
    virtual int BulkWrite(uint8_t endpoint, const uint8_t* data, int length, unsigned timeoutMs) = 0;
    virtual int BulkRead(uint8_t endpoint, uint8_t* data, int length, unsigned timeoutMs) = 0;
    virtual void Release(int interfaceNumber) = 0;
    virtual void Close() = 0;
};

} // namespace brontel
