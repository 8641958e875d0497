#pragma once
// IUsbBackend on libusb-1.0, with a context of its own. When libusb cannot
// start (no USB file system, as in many containers) every call fails quietly.
#include "link/IUsbBackend.h"

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace brontel {

class LibUsbBackend : public IUsbBackend {
public:
    LibUsbBackend();
    ~LibUsbBackend() override;
    LibUsbBackend(const LibUsbBackend&) = delete;
    LibUsbBackend& operator=(const LibUsbBackend&) = delete;

    bool Find(uint16_t vendor, uint16_t product) override;
    bool Open() override;
    bool Claim(int interfaceNumber) override;
    int BulkWrite(uint8_t endpoint, const uint8_t* data, int length, unsigned timeoutMs) override;
    int BulkRead(uint8_t endpoint, uint8_t* data, int length, unsigned timeoutMs) override;
    void Release(int interfaceNumber) override;
    void Close() override;

private:
    void ForgetDevice();

    libusb_context* m_ctx = nullptr;
    libusb_device* m_device = nullptr;         // referenced while found
    libusb_device_handle* m_handle = nullptr;  // open device
};

} // namespace brontel
