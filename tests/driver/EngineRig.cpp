#include "EngineRig.h"

#include <gtest/gtest.h>

#include <thread>

namespace brontel::test {

namespace {

std::filesystem::path FreshDir()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("driver_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const auto dir = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

EthOptions FastEth(uint16_t port)
{
    EthOptions o;
    o.port = port;
    o.connectTimeout = std::chrono::milliseconds(2000);
    o.ioTimeout = std::chrono::milliseconds(2000);
    return o;
}

} // namespace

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

EngineRig::EngineRig(RigOptions options)
    : dir(FreshDir()),
      usb(std::make_shared<FakeUsbPlotter>(state)),
      sleeper(options.scale),
      link(state, notifier, std::make_unique<FakeUsbBackendFor>(options.port == 0 ? usb : nullptr), FastEth(options.port)),
      frame([this](FrameMessage m, uintptr_t w) { return controller.Handle(m, w); }),
      controller(doc, engine, view, settings.m_bExiting, (dir / kAutoTaskFileName).string()),
      engine(state, link.Link(), frame, notifier, sleeper, settings)
{
    settings.SetAppDir(dir.string());
    settings.m_bAutoDelFinish = 0;
    view.doc = &doc;
    state.connectViaEth = options.port != 0;
    state.language = options.language;
    // Only loopback, whatever the record said before the link came up.
    MachineParams mp = StartupDefaults(0x0100007F);
    state.machine.Set(mp);
    if (options.startWorkers)
        engine.StartWorkers(options.folderThread);
}

EngineRig::~EngineRig()
{
    Close();
}

void EngineRig::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    settings.m_bExiting = true;
    frame.Shutdown();
    engine.Shutdown();
}

bool EngineRig::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frame.Pump(std::chrono::milliseconds(2));
    }
    return true;
}

void EngineRig::Pump(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        frame.Pump(std::chrono::milliseconds(2));
}

bool EngineRig::AllIn(int wanted)
{
    for (const auto& page : doc.Pages())
        if (page->m_nState != wanted)
            return false;
    return true;
}

} // namespace brontel::test
