#pragma once
// What the window tests share: a program directory of their own, started
// the way the program starts, and the two ways to reach a plotter (none, or
// plotter-sim on loopback).
#include "FakeUsbPlotter.h"
#include "SimRig.h"

#include "centre/PlotCentre.h"
#include "settings/Startup.h"

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace brontel::test {

struct Home {
    QTemporaryDir dir;
    std::unique_ptr<CSettings> settings;
    MachineParams machine {};
    std::vector<std::string> overrides;  // the --set lines it started with

    // Language `language`, no unit question before HP-GL files, then `more`.
    explicit Home(int language, std::vector<std::string> more = {})
    {
        // Loopback even for the windows without a plotter: switching them to
        // the network must never reach a real address.
        overrides = {"Language=" + std::to_string(language), "UnitNoHintNextTime=1", "MachineIP=127.0.0.1"};
        overrides.insert(overrides.end(), more.begin(), more.end());
        StartupOptions options;
        options.home = dir.path().toStdString();
        options.overrides = overrides;
        StartupResult start = StartUp(options);
        if (!start.ok)
            qFatal("start-up failed: %s", start.error.c_str());
        settings = std::move(start.settings);
        machine = start.machine;
    }

    // A file of these bytes in the program directory; its path.
    std::string File(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    QString QtFile(const std::string& name, const std::string& bytes) const
    {
        return QString::fromStdString(File(name, bytes));
    }
};

// No plotter: a USB bus without one.
inline PlotCentreConfig Offline(const Home& home)
{
    PlotCentreConfig config;
    config.machine = home.machine;
    config.usb = std::make_unique<FakeUsbBackendFor>(nullptr);
    return config;
}

// plotter-sim on loopback: the default private address is never tried.
inline PlotCentreConfig ToSim(Home& home, const SimRig& sim, double pauseScale)
{
    home.settings->m_bConnectViaEth = 1;
    PlotCentreConfig config;
    config.machine = StartupDefaults(0x0100007F);
    config.fixedAddress = 0x0100007F;
    config.eth.port = sim.Port();
    config.usb = std::make_unique<FakeUsbBackendFor>(nullptr);
    config.pauseScale = pauseScale;
    return config;
}

} // namespace brontel::test
