#pragma once
// The main window: menus, toolbar, status bar, the job list above the
// drawing view, the control panel at the right. It owns the plot centre and
// serves the worker threads' messages on its own thread when the centre's
// wake hook posts them (no polling). Commands only call the core and show
// what it answers.
#include "centre/JobListCommands.h"
#include "centre/PlotCentre.h"
#include "gui/JobListModel.h"
#include "gui/QtNotifier.h"
#include "gui/SleepInhibitor.h"

#include <QMainWindow>

#include <map>
#include <memory>

class QLabel;
class QSystemTrayIcon;
class QDockWidget;

namespace brontel::gui {

class JobListView;
class ControlPanel;
class DrawingView;

// The frame's command ids.
enum FrameCommand {
    kCmdAddFile = 309,
    kCmdExport = 310,
    kCmdZoomIn = 312,
    kCmdZoomOut = 313,
    kCmdMachineParams = 315,
    kCmdHide = 316,
    kCmdTogglePanel = 325,
    kCmdDeleteSelected = 331,
    kCmdLanguageFirst = 350,  // 350 Chinese ... 353 Korean
    kCmdTestPlotFirst = 360,  // 360 10x10 ... 364 50x50
    kCmdPlotUnit = 1138,
    kCmdUsb = 1140,
    kCmdNetwork = 1141,
    kCmdVendor = 1142,
    kCmdOpenList = 57601,
    kCmdSaveList = 57603,
    kCmdUndo = 57643,
    kCmdRedo = 57644,
    kCmdAbout = 57664,
    kCmdExit = 57665,
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settings` and `machine` come from the start-up; `config` says how to
    // reach the plotter (null USB backend: libusb).
    MainWindow(CSettings& settings, PlotCentreConfig config, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The worker threads; after the window is shown.
    void StartCentre();

    PlotCentre& Centre() { return *m_centre; }
    QtNotifier& Notifier() { return m_notifier; }
    JobListView& List() { return *m_list; }
    // The action of a command id (menus, toolbar, keys); null for none.
    QAction* Action(int id) const;
    QDockWidget* Panel() const { return m_panel; }
    ControlPanel* PanelWidget() const { return m_controlPanel; }
    DrawingView& Drawing() { return *m_drawing; }

    // The commands that open a file dialog, with the file already chosen.
    void AddFile(const QString& path);
    void OpenList(const QString& path);
    void SaveList(const QString& path);
    void ExportList(const QString& path);

    // "坐标:(%dmm,%dmm)" for a drawing position in plotter units.
    void ShowCursorPosition(int x, int y);
    // Restores and raises the window (a second copy of the program asked).
    void Raise();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the core asks the window to redraw.
    class View : public IJobListView {
    public:
        explicit View(MainWindow& window) : m_window(window) {}
        void RefreshList() override;
        void ShowPage(int index) override;

    private:
        MainWindow& m_window;
    };

    void BuildMenus();
    void BuildToolBar();
    void BuildPanes();
    QAction* AddCommand(QMenu* menu, int id, const QString& caption, void (MainWindow::*slot)());
    void Run(int id);

    void OnAddFile();
    void OnOpenList();
    void OnSaveList();
    void OnExport();
    void OnExit();
    void OnUndo();
    void OnRedo();
    void OnMachineParams();
    void OnVendor();
    void OnPlotUnit();
    void OnAbout();
    void OnHide();
    void OnTogglePanel();
    void OnDeleteSelected();
    void OnLanguage(int language);
    void OnConnection(bool network);
    void OnTestPlot(int size);
    void RefreshStatus();
    // The panel's progress while plotting or paused, for the drawing view.
    void OnPlotProgress(int bandsDone, int bandCount, int job);
    void ShowJob(int index);
    void Message(const std::string& text);
    // False when the operator cancelled the unit question.
    bool AskPlotUnitBeforeReading();

    CSettings& m_settings;
    QtNotifier m_notifier;
    View m_view;
    std::unique_ptr<PlotCentre> m_centre;
    std::unique_ptr<JobListCommands> m_commands;
    std::unique_ptr<JobListModel> m_model;
    SleepInhibitor m_sleepInhibitor;
    JobListView* m_list = nullptr;
    DrawingView* m_drawing = nullptr;
    QDockWidget* m_panel = nullptr;
    ControlPanel* m_controlPanel = nullptr;
    QLabel* m_cursorText = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_closing = false;
};

} // namespace brontel::gui
