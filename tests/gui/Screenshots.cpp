// Screenshots of the main window for the README: run under a real X server
// (scripts/screenshots starts Xvfb). Writes main-window-zh.png and
// main-window-en.png into the directory given, with the garment marker of
// the sample corpus in the job list.
#include "FakeUsbPlotter.h"

#include "gui/MainWindow.h"
#include "gui/Translation.h"
#include "settings/Startup.h"

#include <QApplication>
#include <QDir>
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
                    Shoot(1, marker, out.filePath(QStringLiteral("main-window-en.png")));
    return ok ? 0 : 1;
}
