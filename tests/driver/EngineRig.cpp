#include "EngineRig.h"

#include <gtest/gtest.h>

namespace brontel::test {

namespace {

CSettings& RigSettings(CSettings& settings, const std::filesystem::path& dir, const RigOptions& options)
{
    settings.SetAppDir(dir.string());
    settings.m_bAutoDelFinish = 0;
    settings.m_nLanguage = options.language;
    settings.m_bConnectViaEth = options.port != 0;
    return settings;
}

PlotCentreConfig RigConfig(PlotCentreConfig config, const RigOptions& options, std::shared_ptr<FakeUsbPlotter> usb)
{
    // Only loopback, whatever the record said before the link came up.
    config.machine = StartupDefaults(0x0100007F);
    config.usb = std::make_unique<FakeUsbBackendFor>(options.port == 0 ? std::move(usb) : nullptr);
    config.eth.port = options.port;
    config.eth.connectTimeout = std::chrono::milliseconds(2000);
    config.eth.ioTimeout = std::chrono::milliseconds(2000);
    config.pauseScale = options.scale;
    return config;
}

} // namespace

std::filesystem::path FreshTestDir(const std::string& prefix)
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "_" + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const auto dir = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<int> StateLog::History(size_t index) const
{
    std::vector<int> h;
    for (const auto& s : states)
        if (index < s.size() && (h.empty() || h.back() != s[index]))
            h.push_back(s[index]);
    return h;
}

std::unique_ptr<COnePage> TestPage(const std::string& name, int xMm, int yMm, int state, int copies)
{
    auto page = std::make_unique<COnePage>();
    page->m_strFile = name;
    const int x = xMm * 40, y = yMm * 40;
    page->AddCurve().m_points = {{0, 0}, {x, 0}, {x, y}, {0, y}, {0, 0}};
    page->AddCurve().m_points = {{0, 0}, {x, y}};
    auto& dashed = page->AddCurve();
    dashed.m_points = {{0, y / 2}, {x, y / 3}};
    dashed.m_nLineStyle = 1;
    page->CalcExtents();
    page->m_nState = state;
    page->m_nCopies = copies;
    return page;
}

EngineRig::EngineRig(RigOptions options, PlotCentreConfig config)
    : dir(FreshTestDir("driver")),
      usb(std::make_shared<FakeUsbPlotter>()),
      centre(RigSettings(settings, dir, options), notifier, view, RigConfig(std::move(config), options, usb)),
      doc(centre.Doc()),
      state(centre.State())
{
    view.doc = &doc;
    usb->Watch(state);
    if (options.startWorkers)
        centre.Start(options.folderThread);
}

EngineRig::~EngineRig()
{
    Close();
}

void EngineRig::Close()
{
    centre.Close(false);
}

bool EngineRig::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        centre.Pump(std::chrono::milliseconds(2));
    }
    return true;
}

void EngineRig::Pump(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        centre.Pump(std::chrono::milliseconds(2));
}

bool EngineRig::AllIn(int wanted)
{
    for (const auto& page : doc.Pages())
        if (page->m_nState != wanted)
            return false;
    return true;
}

} // namespace brontel::test
