#include "link/LibUsbBackend.h"

#include <libusb.h>

namespace brontel {

LibUsbBackend::LibUsbBackend()
{
    if (libusb_init(&m_ctx) != 0)
        m_ctx = nullptr;
}

LibUsbBackend::~LibUsbBackend()
{
    Close();
    ForgetDevice();
    if (m_ctx)
        libusb_exit(m_ctx);
}

void LibUsbBackend::ForgetDevice()
{
    if (m_device)
        libusb_unref_device(m_device);
    m_device = nullptr;
}

bool LibUsbBackend::Find(uint16_t vendor, uint16_t product)
{
    ForgetDevice();
    if (!m_ctx)
        return false;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_ctx, &list);
    for (ssize_t i = 0; i < count && !m_device; ++i) {
        libusb_device_descriptor desc {};
        if (libusb_get_device_descriptor(list[i], &desc) == 0 && desc.idVendor == vendor && desc.idProduct == product)
            m_device = libusb_ref_device(list[i]);
    }
    if (list)
        libusb_free_device_list(list, 1);
    return m_device != nullptr;
}

bool LibUsbBackend::Open()
{
    if (!m_device || m_handle)
        return false;
    return libusb_open(m_device, &m_handle) == 0;
}

bool LibUsbBackend::Claim(int interfaceNumber)
{
    return m_handle && libusb_claim_interface(m_handle, interfaceNumber) == 0;
}

namespace {

// libusb 0.1's usb_bulk_write/read answered with the bytes moved, or a
// negative code; a time-out after part of the data still counts what went.
int BulkTransfer(libusb_device_handle* handle, uint8_t endpoint, uint8_t* data, int length, unsigned timeoutMs)
{
    if (!handle)
        return -1;
    int transferred = 0;
    const int rc = libusb_bulk_transfer(handle, endpoint, data, length, &transferred, timeoutMs);
    if (rc == 0 || (rc == LIBUSB_ERROR_TIMEOUT && transferred > 0))
        return transferred;
    return rc < 0 ? rc : -1;
}

} // namespace

int LibUsbBackend::BulkWrite(uint8_t endpoint, const uint8_t* data, int length, unsigned timeoutMs)
{
    // libusb takes a mutable pointer for both directions; an OUT transfer only reads it.
    return BulkTransfer(m_handle, endpoint, const_cast<uint8_t*>(data), length, timeoutMs);
}

int LibUsbBackend::BulkRead(uint8_t endpoint, uint8_t* data, int length, unsigned timeoutMs)
{
    return BulkTransfer(m_handle, endpoint, data, length, timeoutMs);
}

void LibUsbBackend::Release(int interfaceNumber)
{
    if (m_handle)
        libusb_release_interface(m_handle, interfaceNumber);
}

void LibUsbBackend::Close()
{
    if (m_handle)
        libusb_close(m_handle);
    m_handle = nullptr;
}

} // namespace brontel
