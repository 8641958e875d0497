// The USB transport on the real libusb-1.0 path, against a plotter emulated
// by umockdev: the test bed adds the device to a private sysfs and /dev, and
// an ioctl handler answers the usbdevfs calls that open, claim and the bulk
// transfers make, as the plotter would. Runs under umockdev-wrapper (the
// preload library must be in place before libusb starts); skips otherwise.
#include "link/CMyUSB.h"
#include "link/LibUsbBackend.h"
#include "link/PlotterCommands.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <linux/usbdevice_fs.h>
#include <umockdev.h>

#include <cstddef>
#include <string>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

using namespace brontel;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kDevNode = "/dev/bus/usb/001/002";

// Device descriptor, then one configuration: interface 0 with bulk endpoints 0x02 (OUT) and 0x81 (IN).
const Bytes kDescriptors = {
    0x12, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x40, 0x28, 0xA7, 0x2C, 0x05, 0x00, 0x01, 0x01, 0x02, 0x03, 0x01,
    0x09, 0x02, 0x20, 0x00, 0x01, 0x01, 0x00, 0x80, 0x32,
    0x09, 0x04, 0x00, 0x00, 0x02, 0xFF, 0x00, 0x00, 0x00,
    0x07, 0x05, 0x02, 0x02, 0x40, 0x00, 0x00,
    0x07, 0x05, 0x81, 0x02, 0x40, 0x00, 0x00,
};

// The plotter behind the ioctls. Called on umockdev's handler thread.
struct EmulatedPlotter {
    std::mutex m;
    std::vector<Bytes> received;       // OUT transfers
    std::deque<Bytes> replies;         // IN transfers, in order
    std::deque<UMockdevIoctlData*> done;  // submitted URBs, completed, waiting to be reaped
    std::vector<unsigned long> unknown;
    int claims = 0, releases = 0;

    bool Handle(UMockdevIoctlClient* client)
    {
        std::lock_guard g(m);
        const unsigned long request = umockdev_ioctl_client_get_request(client);
        UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
        switch (request) {
        case USBDEVFS_GET_CAPABILITIES: {
            const uint32_t caps = USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM;
            UMockdevIoctlData* value = Resolve(arg, sizeof caps);
            if (!value)
                return Fail(client, EFAULT);
            std::memcpy(value->data, &caps, sizeof caps);
            umockdev_ioctl_data_unref(value);
            umockdev_ioctl_client_complete(client, 0, 0);
            return true;
        }
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_RELEASEINTERFACE: {
            unsigned int iface = 0;
            UMockdevIoctlData* value = Resolve(arg, sizeof iface);
            if (!value)
                return Fail(client, EFAULT);
            std::memcpy(&iface, value->data, sizeof iface);
            umockdev_ioctl_data_unref(value);
            (request == USBDEVFS_CLAIMINTERFACE ? claims : releases)++;
            umockdev_ioctl_client_complete(client, iface == 0 ? 0 : -1, iface == 0 ? 0 : EINVAL);
            return true;
        }
        case USBDEVFS_SUBMITURB:
            return Submit(client, arg);
        case USBDEVFS_REAPURB:
        case USBDEVFS_REAPURBNDELAY: {
            if (done.empty()) {
                umockdev_ioctl_client_complete(client, -1, EAGAIN);
                return true;
            }
            UMockdevIoctlData* where = Resolve(arg, sizeof(void*));
            if (!where)
                return Fail(client, EFAULT);
            UMockdevIoctlData* urb = done.front();
            done.pop_front();
            umockdev_ioctl_data_set_ptr(where, 0, urb);
            umockdev_ioctl_data_unref(urb);
            umockdev_ioctl_data_unref(where);
            umockdev_ioctl_client_complete(client, 0, 0);
            return true;
        }
        default:
            unknown.push_back(request);
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
            return true;
        }
    }

    // The argument of these ioctls is a pointer into the caller's memory:
    // the data it points to are fetched (and written back on completion).
    static UMockdevIoctlData* Resolve(UMockdevIoctlData* data, size_t length, size_t offset = 0)
    {
        GError* error = nullptr;
        UMockdevIoctlData* r = umockdev_ioctl_data_resolve(data, offset, length, &error);
        g_clear_error(&error);
        return r;
    }

    static bool Fail(UMockdevIoctlClient* client, int error)
    {
        umockdev_ioctl_client_complete(client, -1, error);
        return true;
    }

    bool Submit(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
    {
        UMockdevIoctlData* urbData = Resolve(arg, sizeof(usbdevfs_urb));
        if (!urbData)
            return Fail(client, EFAULT);
        auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
        if (urb->type != USBDEVFS_URB_TYPE_BULK) {
            umockdev_ioctl_data_unref(urbData);
            return Fail(client, EINVAL);
        }
        UMockdevIoctlData* buffer = Resolve(urbData, static_cast<size_t>(urb->buffer_length), offsetof(usbdevfs_urb, buffer));
        if (!buffer) {
            umockdev_ioctl_data_unref(urbData);
            return Fail(client, EFAULT);
        }
        if (urb->endpoint == 0x02) {
            received.emplace_back(buffer->data, buffer->data + buffer->data_len);
            urb->actual_length = urb->buffer_length;
            urb->status = 0;
        } else if (urb->endpoint == 0x81 && !replies.empty()) {
            const Bytes reply = replies.front();
            replies.pop_front();
            const size_t n = std::min<size_t>(reply.size(), static_cast<size_t>(urb->buffer_length));
            umockdev_ioctl_data_update(buffer, 0, const_cast<guint8*>(reply.data()), static_cast<gint>(n));
            urb->actual_length = static_cast<int>(n);
            urb->status = 0;
        } else {
            // Nothing to say: the read ends as a time-out would, with nothing.
            urb->actual_length = 0;
            urb->status = -ETIMEDOUT;
        }
        umockdev_ioctl_data_unref(buffer);
        done.push_back(urbData);  // reaped later; its changes reach the caller then
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
};

gboolean OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self)
{
    return static_cast<EmulatedPlotter*>(self)->Handle(client);
}

class UsbUmockdev : public testing::Test {
protected:
    UMockdevTestbed* testbed = nullptr;
    UMockdevIoctlBase* handler = nullptr;
    EmulatedPlotter plotter;

    void SetUp() override
    {
        // The check looks whether /sys now leads into the test bed, so it
        // comes after the test bed exists.
        testbed = umockdev_testbed_new();
        if (!umockdev_in_mock_environment())
            GTEST_SKIP() << "not running under umockdev-wrapper (the umockdev preload library is not loaded)";
    }

    void AddPlotter()
    {
        const gchar* attributes[] = {"idVendor", "a728", "idProduct", "052c", "busnum", "1", "devnum", "2",
                                     "speed", "12", "bConfigurationValue", "1", "bNumConfigurations", "1", "dev", "189:1", nullptr};
        const gchar* properties[] = {"DEVNAME", kDevNode, "DEVTYPE", "usb_device", "BUSNUM", "001", "DEVNUM", "002", "MAJOR", "189", "MINOR", "1",
                                     nullptr};
        gchar* syspath = umockdev_testbed_add_devicev(testbed, "usb", "usb1/1-1", nullptr,
                                                     const_cast<gchar**>(attributes), const_cast<gchar**>(properties));
        ASSERT_NE(syspath, nullptr);
        Bytes descriptors = kDescriptors;
        umockdev_testbed_set_attribute_binary(testbed, syspath, "descriptors", descriptors.data(),
                                              static_cast<gint>(descriptors.size()));
        g_free(syspath);
        // The test bed records the node's number but makes no file for it;
        // the file is what an open() of the node is redirected to.
        gchar* root = umockdev_testbed_get_root_dir(testbed);
        const std::string dir = std::string(root) + "/dev/bus/usb/001";
        g_free(root);
        ASSERT_EQ(g_mkdir_with_parents(dir.c_str(), 0755), 0);
        ASSERT_TRUE(g_file_set_contents((dir + "/002").c_str(), "", 0, nullptr));
        handler = umockdev_ioctl_base_new();
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(OnIoctl), &plotter);
        GError* error = nullptr;
        ASSERT_TRUE(umockdev_testbed_attach_ioctl(testbed, kDevNode, handler, &error))
            << (error ? error->message : "attach_ioctl failed");
    }

    void TearDown() override
    {
        for (UMockdevIoctlData* urb : plotter.done)
            umockdev_ioctl_data_unref(urb);
        if (handler && testbed)
            umockdev_testbed_detach_ioctl(testbed, kDevNode, nullptr);
        if (handler)
            g_object_unref(handler);
        if (testbed)
            g_object_unref(testbed);
    }
};

TEST_F(UsbUmockdev, LibusbFindsThePlotter)
{
    AddPlotter();
    LibUsbBackend backend;
    EXPECT_TRUE(backend.Find(0xA728, 0x052C));
    EXPECT_FALSE(backend.Find(0xA728, 0x052D));
}

TEST_F(UsbUmockdev, CommandsRoundTripOverBulkTransfers)
{
    AddPlotter();
    std::atomic<uint8_t> status {0};
    CMyUSB usb(std::make_unique<LibUsbBackend>(), status);
    {
        std::lock_guard g(plotter.m);
        plotter.replies = {{4}, {4, 0, 2, 0, 0, 0}};
    }
    ASSERT_EQ(PollStatus(usb), 0);
    EXPECT_EQ(status, 4);
    BandStatus band;
    ASSERT_EQ(QueryBand(usb, 1, band), 0);
    EXPECT_EQ(band, (BandStatus {4, 0, 2}));

    std::lock_guard g(plotter.m);
    ASSERT_EQ(plotter.received.size(), 2u);
    EXPECT_EQ(plotter.received[0], (Bytes {0x02, 0x0F}));
    EXPECT_EQ(plotter.received[1], (Bytes {0x06, 0x30, 0x01, 0, 0, 0}));
    EXPECT_EQ(plotter.claims, 4);  // claimed and released around every transfer
    EXPECT_EQ(plotter.releases, 4);
    EXPECT_TRUE(plotter.unknown.empty());
}

TEST_F(UsbUmockdev, RasterIsOneBulkWritePaddedToSixtyFour)
{
    AddPlotter();
    std::atomic<uint8_t> status {0};
    CMyUSB usb(std::make_unique<LibUsbBackend>(), status);
    Bytes band(1024, 0);
    for (size_t i = 0; i < 1000; ++i)
        band[i] = static_cast<uint8_t>(i);
    ASSERT_EQ(usb.SendRasterData(band, 1000), 1000);
    std::lock_guard g(plotter.m);
    ASSERT_EQ(plotter.received.size(), 1u);
    EXPECT_EQ(plotter.received[0], band);
}

TEST_F(UsbUmockdev, SilentPlotterFailsTheCommand)
{
    AddPlotter();
    std::atomic<uint8_t> status {9};
    CMyUSB usb(std::make_unique<LibUsbBackend>(), status);
    EXPECT_EQ(PollStatus(usb), -1);
    EXPECT_EQ(status, 9);
}

TEST_F(UsbUmockdev, NoPlotterAttachedFailsEverything)
{
    std::atomic<uint8_t> status {9};
    CMyUSB usb(std::make_unique<LibUsbBackend>(), status);
    const Bytes band(64, 0);
    EXPECT_EQ(PollStatus(usb), -1);
    EXPECT_EQ(usb.SendRasterData(band, 64), -1);
    EXPECT_EQ(status, 9);
}

} // namespace
