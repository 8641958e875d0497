// Screenshots of the main window for the README: run under a real X server
// (scripts/screenshots starts Xvfb). Writes main-window-zh.png and
// main-window-en.png into the directory given, with the garment marker of
// the sample corpus in the job list.
#include "FakeUsbPlotter.h"
#include "SimRig.h"

#include "gui/ControlPanel.h"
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

namespace {

bool Shoot(int language, const QString& marker, const QString& out)
{
    QTemporaryDir home;
    brontel::StartupOptions options;
    options.home = home.path().toStdString();
    options.overrides = {"Language=" + std::to_string(language), "UnitNoHintNextTime=1"};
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
    window.AddFile(marker);
    window.AddFile(marker);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    return window.grab().save(out);
}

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
    timing.pass = 150ms;
    brontel::test::SimRig sim(timing);
    QTemporaryDir home;
    brontel::StartupOptions options;
    options.home = home.path().toStdString();
    options.overrides = {"Language=" + std::to_string(language), "UnitNoHintNextTime=1", "ConnectViaEth=1"};
    brontel::StartupResult start = brontel::StartUp(options);
    if (!start.ok)
        return false;
    brontel::PlotCentreConfig config;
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
        static const QRegularExpression number(QStringLiteral("([0-9.]+)%$"));
        const auto m = number.match(window.PanelWidget()->StatusLabel()->text());
        return m.hasMatch() && m.captured(1).toDouble() >= 1.0;
    };
    while (!percent() && clock.elapsed() < 60000)
        Settle(100);
    Settle(300);
    const QString suffixText = QString::fromLatin1(suffix);
    brontel::gui::ControlPanel* panel = window.PanelWidget();
    const QRect used(QPoint(0, 0), QSize(panel->width(), panel->childrenRect().bottom() + 12));
    if (!panel->grab(used).save(out.filePath(QStringLiteral("panel-plotting-%1.png").arg(suffixText))))
        return false;
    if (!window.grab().save(out.filePath(QStringLiteral("main-window-plotting-%1.png").arg(suffixText))))
        return false;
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
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gui_screenshots MARKER.plt OUTDIR\n");
        return 2;
    }
    const QString marker = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const bool ok = Shoot(0, marker, out.filePath(QStringLiteral("main-window-zh.png"))) &&
                    Shoot(1, marker, out.filePath(QStringLiteral("main-window-en.png"))) &&
                    ShootPanel(0, marker, out, "zh") && ShootPanel(1, marker, out, "en");
    return ok ? 0 : 1;
}
