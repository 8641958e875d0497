// Screenshots of the main window for the README: run under a real X server
// (scripts/screenshots starts Xvfb). Writes main-window-zh.png and
// main-window-en.png into the directory given, with the garment marker of
// the sample corpus in the job list, and view-fit.png and view-labels.png:
// the drawing view at Fit and zoomed onto a piece's label strokes.
#include "FakeUsbPlotter.h"
#include "SimRig.h"

#include "gui/ControlPanel.h"
#include "gui/DrawingView.h"
#include "gui/MachineParamsDialog.h"
#include "gui/MainWindow.h"
#include "gui/Translation.h"
#include "settings/Startup.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <map>

namespace {

// Twenty rounds of event processing with 25 ms sleeps give about half a second for layout and
// painting before a grab.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// The middle of the densest cluster of short curves near the marker's start:
// the label strokes of a piece.
brontel::CPoint LabelSpot(const brontel::COnePage& page)
{
    // If no curve qualifies, the middle of the page is returned.
    brontel::CPoint best {page.m_nMaxX / 2, page.m_nMaxY / 2};
    int bestCount = 0;
    // By the comment, 40 units are a millimetre. Curves wider or taller than 10 mm are skipped,
    // and so are curves with fewer than two points.
    const int cell = 40 * 40;  // 40 mm
    std::map<std::pair<int, int>, int> counts;
    for (const auto& c : page.m_curves) {
        if (c->m_nMaxX - c->m_nMinX > 10 * 40 || c->m_nMaxY - c->m_nMinY > 10 * 40 || c->m_points.size() < 2)
            continue;
        // A curve whose minimum corner is (3300, 1700) falls in cell (2, 1), whose middle is
        // (4000, 2400).
        const auto key = std::make_pair(c->m_nMinX / cell, c->m_nMinY / cell);
        // Cells starting beyond 3000 mm along x are ignored, so the spot stays near the start of
        // the marker.
        if (key.first * cell > 3000 * 40)
            continue;
        // Only a strictly higher count moves the best cell, so on a tie the cell that reached the
        // count first is kept.
        if (++counts[key] > bestCount) {
            bestCount = counts[key];
            best = {key.first * cell + cell / 2, key.second * cell + cell / 2};
        }
    }
    return best;
}

bool ShootView(const QString& marker, const QDir& out)
{
    QTemporaryDir home;
    brontel::StartupOptions options;
    options.home = home.path().toStdString();
    options.overrides = {"Language=1", "UnitNoHintNextTime=1", "AutoStart=0", "MachineIP=127.0.0.1"};
    brontel::StartupResult start = brontel::StartUp(options);
    if (!start.ok)
        return false;
    brontel::PlotCentreConfig config;
    config.machine = start.machine;
    // The fake USB backend gets no plotter, so the window is shot as it looks without a machine.
    config.usb = std::make_unique<brontel::test::FakeUsbBackendFor>(nullptr);
    QTranslator translator;
    brontel::gui::InstallTranslation(1, home.path(), translator);
    brontel::gui::MainWindow window(*start.settings, std::move(config));
    // The window fills the screen's available area, so the grab shows the full layout.
    window.resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    window.show();
    window.AddFile(marker);
    Settle();
    brontel::gui::DrawingView& view = window.Drawing();
    view.FitCommand();
    Settle();
    if (!window.grab().save(out.filePath(QStringLiteral("view-fit.png"))))
        return false;

    const brontel::COnePage* page = window.Centre().Doc().PageAt(view.CurrentPage());
    if (!page)
        return false;
    const brontel::CPoint spot = LabelSpot(*page);
    // Five zoom steps bring the label strokes up to a readable size.
    for (int i = 0; i < 5; ++i)
        view.ZoomIn();
    // Centre the label: its screen point goes to the view's middle.
    brontel::CDispSet& d = view.Disp();
    // The offsets grow by how far the point sits from the view's middle. For example, a point at
    // (900, 300) in an 800 by 600 view adds 500 to the x offset and 0 to the y offset.
    const brontel::CPoint s = d.ToScreen(spot);
    d.m_nOffX += s.x - view.width() / 2;
    d.m_nOffY += s.y - view.height() / 2;
    // The offsets were changed directly, so the view is asked to redraw them.
    view.Redraw();
    // The cursor position text of the label's place, as a mouse over it gives.
    window.ShowCursorPosition(spot.x, spot.y);
    Settle();
    return window.grab().save(out.filePath(QStringLiteral("view-labels.png")));
}

bool Shoot(int language, const QString& marker, const QString& out)
{
    QTemporaryDir home;
    brontel::StartupOptions options;
    options.home = home.path().toStdString();
    options.overrides = {"Language=" + std::to_string(language), "UnitNoHintNextTime=1", "MachineIP=127.0.0.1"};
    brontel::StartupResult start = brontel::StartUp(options);
    if (!start.ok) {
        std::fprintf(stderr, "screenshots: %s\n", start.error.c_str());
        return false;
    }
    brontel::PlotCentreConfig config;
    config.machine = start.machine;
    config.usb = std::make_unique<brontel::test::FakeUsbBackendFor>(nullptr);  // no plotter: the window as it starts
    QTranslator translator;
    brontel::gui::InstallTranslation(language, home.path(), translator);
    brontel::gui::MainWindow window(*start.settings, std::move(config));
    window.resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    window.show();
    // The marker is added twice, so the job list shows two entries.
    window.AddFile(marker);
    window.AddFile(marker);
    // This loop waits about half a second, the same as Settle().
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    return window.grab().save(out);
}

// This overload waits for a given time rather than a fixed number of rounds, processing events
// every 20 ms.
void Settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// The control panel while plotter-sim (loopback) plots the marker, and the
// machine parameters dialog of the same program.
bool ShootPanel(int language, const QString& marker, const QDir& out, const char* suffix)
{
    using namespace std::chrono_literals;
    brontel::sim::SimTiming timing = brontel::test::SimRig::FastTiming();
    // Passes of 150 ms keep the plot going long enough to grab it part-way through.
    timing.pass = 150ms;
    brontel::test::SimRig sim(timing);
    QTemporaryDir home;
    brontel::StartupOptions options;
    options.home = home.path().toStdString();
    options.overrides = {"Language=" + std::to_string(language), "UnitNoHintNextTime=1", "ConnectViaEth=1",
                         "MachineIP=127.0.0.1"};
    brontel::StartupResult start = brontel::StartUp(options);
    if (!start.ok)
        return false;
    brontel::PlotCentreConfig config;
    // The machine record comes from StartupDefaults with the same fixed address given to the
    // config, and the Ethernet port is the simulator's.
    config.machine = brontel::StartupDefaults(0x0100007F);
    config.fixedAddress = 0x0100007F;
    config.eth.port = sim.Port();
    config.usb = std::make_unique<brontel::test::FakeUsbBackendFor>(nullptr);
    QTranslator translator;
    brontel::gui::InstallTranslation(language, home.path(), translator);
    brontel::gui::MainWindow window(*start.settings, std::move(config));
    window.resize(1200, 760);
    window.show();
    window.StartCentre();
    window.AddFile(marker);
    // Until a few percent are plotted (bounded: a minute at most).
    QElapsedTimer clock;
    clock.start();
    auto percent = [&window] {
        // The number just before the trailing percent sign must reach 1.0. A label with no
        // percentage does not match.
        static const QRegularExpression number(QStringLiteral("([0-9.]+)%$"));
        const auto m = number.match(window.PanelWidget()->StatusLabel()->text());
        return m.hasMatch() && m.captured(1).toDouble() >= 1.0;
    };
    // The wait gives up after 60 seconds and the shots are taken anyway.
    while (!percent() && clock.elapsed() < 60000)
        Settle(100);
    Settle(300);
    const QString suffixText = QString::fromLatin1(suffix);
    brontel::gui::ControlPanel* panel = window.PanelWidget();
    // Only the panel's used height is grabbed: the bottom of its children plus a 12 pixel margin.
    const QRect used(QPoint(0, 0), QSize(panel->width(), panel->childrenRect().bottom() + 12));
    if (!panel->grab(used).save(out.filePath(QStringLiteral("panel-plotting-%1.png").arg(suffixText))))
        return false;
    if (!window.grab().save(out.filePath(QStringLiteral("main-window-plotting-%1.png").arg(suffixText))))
        return false;
    // The dialog is parented to the window and reads the same settings.
    brontel::gui::MachineParamsDialog dialog(window.Centre(), *start.settings, &window);
    dialog.show();
    Settle(300);
    const bool ok = dialog.grab().save(out.filePath(QStringLiteral("machine-params-%1.png").arg(suffixText)));
    dialog.reject();
    // Closing while plotting would ask first: pause, cancel, wait for the end (bounded).
    window.Centre().QueueCommand(11);
    clock.restart();
    while (window.Centre().State().byLastStatus.load() != 6 && clock.elapsed() < 30000)
        Settle(50);
    window.Centre().QueueCommand(13);
    clock.restart();
    while (window.Centre().PlotRunning() && clock.elapsed() < 30000)
        Settle(50);
    // Only the dialog grab's result is returned; the panel and window grabs have already returned
    // false if they failed.
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Exactly two arguments are needed, the marker file and the output directory; anything else
    // exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: gui_screenshots MARKER.plt OUTDIR\n");
        return 2;
    }
    const QString marker = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The && chain stops at the first shot that fails, skips the rest and exits with 1.
    const bool ok = Shoot(0, marker, out.filePath(QStringLiteral("main-window-zh.png"))) &&
                    Shoot(1, marker, out.filePath(QStringLiteral("main-window-en.png"))) &&
                    ShootPanel(0, marker, out, "zh") && ShootPanel(1, marker, out, "en") && ShootView(marker, out);
    return ok ? 0 : 1;
}
