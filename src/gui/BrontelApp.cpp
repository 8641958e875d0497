#include "gui/BrontelApp.h"

#include "centre/FrameTexts.h"
#include "gui/MainWindow.h"
#include "gui/SingleInstance.h"
#include "gui/Translation.h"
#include "link/PlotterEndpoint.h"
#include "platform/InstanceLock.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace brontel::gui {

namespace {

struct Arguments {
    StartupOptions startup;
    QString taskFile;
    QString tcp;  // ADDR[:PORT]
    QString error;
};

Arguments ParseArguments(const QStringList& args)
{
    Arguments parsed;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                parsed.error = a + QStringLiteral(" needs a value");
                return {};
            }
            return args[++i];
        };
        if (a == QLatin1String("--home"))
            parsed.startup.home = value().toStdString();
        else if (a == QLatin1String("--set"))
            parsed.startup.overrides.push_back(value().toStdString());
        else if (a == QLatin1String("--tcp"))
            parsed.tcp = value();
        else if (a.startsWith(QLatin1String("--")))
            parsed.error = QStringLiteral("unknown option ") + a;
        else
            parsed.taskFile = a;
        if (!parsed.error.isEmpty())
            break;
    }
    return parsed;
}

// --tcp ADDR[:PORT]: the plotter's address for this run, kept whatever the
// plotter reports. False when it is not an IPv4 address and port.
bool ApplyTcp(const QString& tcp, CSettings& settings, MachineParams& machine, PlotCentreConfig& config,
              std::string& error)
{
    PlotterEndpoint endpoint;
    if (!ParsePlotterEndpoint(tcp.toStdString(), endpoint, error))
        return false;
    config.eth.port = endpoint.port;
    settings.m_bConnectViaEth = 1;
    machine.ipAddress = endpoint.address;
    config.fixedAddress = endpoint.address;
    return true;
}

// A raised priority helps the plotter's stream where the system allows it;
// without the right to raise it the program runs as it is.
void RaisePriority()
{
    ::setpriority(PRIO_PROCESS, 0, -5);
}

} // namespace

int RunBrontel(int argc, char** argv)
{
    // Answered before any window system is needed, so it works on a console.
    // BRONTEL_VERSION is the project's version (cmake/Install.cmake).
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("brontel %s\n", BRONTEL_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brontel"));

    const Arguments args = ParseArguments(QApplication::arguments());
    if (!args.error.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Brontel"), args.error);
        return 2;
    }
    StartupResult start = StartUp(args.startup);
    if (!start.ok) {
        QMessageBox::critical(nullptr, QStringLiteral("Brontel"), QString::fromStdString(start.error));
        return 1;
    }
    CSettings& settings = *start.settings;
    const QString appDir = QString::fromStdString(settings.m_strAppDir);

    // One copy per program directory, whether a window or brontel-cli holds it.
    QPointer<MainWindow> window;
    SingleInstance instance(appDir);
    const InstanceLock lock(settings.m_strAppDir);
    if (lock.outcome() == InstanceLock::Outcome::HeldElsewhere) {
        if (!instance.AskOtherToRaise())
            QMessageBox::information(nullptr, QStringLiteral("Brontel"), QString::fromUtf8(kAlreadyRunningText));
        return 0;
    }
    if (lock.outcome() == InstanceLock::Outcome::Failed)
        QMessageBox::warning(nullptr, QStringLiteral("Brontel"), QString::fromStdString(lock.error()));
    instance.Listen([&window] {
        if (window)
            window->Raise();
    });
    RaisePriority();
    for (const std::string& warning : start.warnings)
        QMessageBox::warning(nullptr, QStringLiteral("Brontel"), QString::fromStdString(warning));

    QTranslator translator;
    if (InstallTranslation(settings.m_nLanguage, appDir, translator) == TranslationLoad::Missing)
        QMessageBox::warning(nullptr, QStringLiteral("Brontel"),
                             QString::fromStdString(LanguageLoadFailedText(settings.m_nLanguage)));

    // --tcp holds for this run only: the settings file keeps its own.
    const int storedConnectViaEth = settings.m_bConnectViaEth;
    const uint32_t storedAddress = start.machine.ipAddress;
    PlotCentreConfig config;
    std::string tcpError;
    if (!args.tcp.isEmpty() && !ApplyTcp(args.tcp, settings, start.machine, config, tcpError)) {
        QMessageBox::critical(nullptr, QStringLiteral("Brontel"), QStringLiteral("--tcp: ") + QString::fromStdString(tcpError));
        return 2;
    }
    config.machine = start.machine;
    MainWindow main(settings, std::move(config));
    window = &main;
    if (!args.taskFile.isEmpty())
        main.OpenList(args.taskFile);
    main.showMaximized();
    main.StartCentre();
    const int status = QApplication::exec();

    MachineParams machine = main.Centre().Machine();
    if (!args.tcp.isEmpty()) {
        settings.m_bConnectViaEth = storedConnectViaEth;
        machine.ipAddress = storedAddress;
    }
    const SettingsStatus saved = SaveSettings(settings, machine);
    if (!saved.ok)
        QMessageBox::critical(nullptr, QStringLiteral("Brontel"), QString::fromStdString(saved.error));
    return status;
}

} // namespace brontel::gui
