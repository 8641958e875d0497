/*
 * Runs the program's main window: it owns the PlotCentre, the JobListCommands and the
 * JobListModel, and lays out the job list above the drawing view, with the control panel docked on
 * the right. Each command is a QAction stored in m_actions by id, so menus, toolbar and keys share
 * one action and Action() can look it up. The core calls back through the nested View (refresh the
 * list, show a page) and through a wake hook that queues a zero-wait Pump on this window's thread.
 * The centre is built before the commands and model, which take its Doc. Closing goes through
 * PlotCentre::Close, which can keep the window open.
 */
#include "gui/MainWindow.h"

#include "centre/FrameTexts.h"
#include "export/PltWriter.h"
#include "import/dxf/DxfImport.h"
#include "link/Protocol.h"
#include "gui/AboutDialog.h"
#include "gui/ControlPanel.h"
#include "gui/DrawingView.h"
#include "gui/JobListView.h"
#include "gui/MachineParamsDialog.h"
#include "gui/PasswordDialog.h"
#include "gui/PltUnitDialog.h"
#include "gui/VendorDialog.h"
#include "settings/Language.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// The icons are compiled into this library; a static library's resources
// must be registered by name, outside any namespace.
static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace brontel::gui {

namespace {

// Used as the window title, the tray tooltip and the caption of every message box here.
const char* const kTitle = "Brontel";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// --- what the core asks to redraw --------------------------------------------

void MainWindow::View::RefreshList()
{
    // The centre is created before the model, so a refresh requested in between finds no model and
    // is skipped.
    if (m_window.m_model)
        m_window.m_model->Refill();
}

// Forwards to ShowJob, which hands the index to the drawing view.
void MainWindow::View::ShowPage(int index)
{
    m_window.ShowJob(index);
}

// --- construction ------------------------------------------------------------

MainWindow::MainWindow(CSettings& settings, PlotCentreConfig config, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_view(*this)
{
    // The resources must be registered before the ":/icons/..." path on the next lines is read.
    InitIconResources();
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brontel.svg")));
    // The notifier is given its parent window before the centre that uses it is created.
    m_notifier.SetParentWindow(this);
    m_centre = std::make_unique<PlotCentre>(settings, m_notifier, m_view, std::move(config));
    // The commands get a callable rather than a value, so the plotting state is read anew at each
    // command.
    m_commands = std::make_unique<JobListCommands>(
        m_centre->Doc(), m_view, [this] { return m_centre->PlotRunning(); }, m_settings.m_nLanguage);
    m_model = std::make_unique<JobListModel>(m_centre->Doc(), m_settings.m_nLanguage);

    // Worker threads wait in the frame until this thread has served them:
    // each waiting message posts one call here, nothing polls.
    m_centre->SetWakeHook([this] {
        // A queued invocation runs later in this window's thread, whichever thread called the
        // hook; a zero timeout makes Pump serve what is waiting and return.
        QMetaObject::invokeMethod(this, [this] { m_centre->Pump(std::chrono::milliseconds(0)); }, Qt::QueuedConnection);
    });
    // Before the centre closes, dialogs the notifier still has pending are cancelled.
    m_centre->SetClosingHook([this] { m_notifier.CancelPending(); });
    // This thread is the one that serves the frame from now on.
    m_centre->Pump(std::chrono::milliseconds(0));

    BuildPanes();
    BuildMenus();
    BuildToolBar();
    resize(800, 600);
}

// Closes the centre only if closeEvent has not already done so, such as when the window is
// destroyed without being closed.
MainWindow::~MainWindow()
{
    // The panel queues a stop for a held jog while it goes: the centre must
    // still be there.
    delete m_panel;
    m_panel = nullptr;
    if (m_centre && !m_centre->Closed())
        m_centre->Close(false);
}

// Kept out of the constructor, so the window can exist before the centre starts; the caller
// decides when.
void MainWindow::StartCentre()
{
    // Without logind (a container, no system bus) the program runs all the same.
    m_sleepInhibitor.Acquire();
    m_centre->Start(true);
}

void MainWindow::BuildPanes()
{
    // The drawing view's hooks refill the job list and show the cursor position in the status bar.
    m_drawing = new DrawingView(*m_centre, {[this] { m_model->Refill(); },
                                            [this](int x, int y) { ShowCursorPosition(x, y); }});
    // The list's hooks show a job in the drawing view and send delete-done to the centre.
    m_list = new JobListView(*m_model, *m_commands, m_centre->Doc(), m_settings.m_nLanguage,
                             {[this](int index) { ShowJob(index); }, [this] { m_centre->DeleteDoneJobs(); }});
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_list);
    splitter->addWidget(m_drawing);
    // The list and drawing view share extra space 1:2 and start at 200 and 400 pixels.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({200, 400});
    setCentralWidget(splitter);

    // The control panel: its own 500 ms timer refreshes it, hidden or not.
    m_panel = new QDockWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    // Without features and with an empty title bar, the dock cannot be closed, moved or floated;
    // only OnTogglePanel shows or hides it.
    m_panel->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_panel->setTitleBarWidget(new QWidget(m_panel));
    m_controlPanel = new ControlPanel(*m_centre, m_settings);
    connect(m_controlPanel, &ControlPanel::PlotProgress, this, &MainWindow::OnPlotProgress);
    m_panel->setWidget(m_controlPanel);
    addDockWidget(Qt::RightDockWidgetArea, m_panel);

    m_cursorText = new QLabel;
    statusBar()->addWidget(m_cursorText);
}

// Stores the action under its id, replacing any earlier action with that id, and keeps the id in
// data(). A null slot leaves the caller to connect its own handler; a null menu leaves the action
// out of every menu.
QAction* MainWindow::AddCommand(QMenu* menu, int id, const QString& caption, void (MainWindow::*slot)())
{
    auto* action = new QAction(caption, this);
    action->setData(id);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    if (menu)
        menu->addAction(action);
    m_actions[id] = action;
    return action;
}

void MainWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("文件(&F)"));
    AddCommand(file, kCmdAddFile, tr("添加打印文件(plt,dxf)\t(&A)"), &MainWindow::OnAddFile);
    QMenu* tests = file->addMenu(tr("打开调机文件\t(&T)"));
    // Five test files: i from 0 to 4 gives sizes 10 to 50, so the captions run from "10x10.plt" to
    // "50x50.plt" under ids kCmdTestPlotFirst to kCmdTestPlotFirst+4.
    for (int i = 0; i < 5; ++i) {
        const int size = (i + 1) * 10;
        QAction* action = AddCommand(tests, kCmdTestPlotFirst + i, QStringLiteral("\"%1x%1.plt\"").arg(size), nullptr);
        connect(action, &QAction::triggered, this, [this, size] { OnTestPlot(size); });
    }
    file->addSeparator();
    AddCommand(file, kCmdOpenList, tr("打开保存的工作列表\t(&O)"), &MainWindow::OnOpenList)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    AddCommand(file, kCmdSaveList, tr("保存当前工作列表\t(&S)"), &MainWindow::OnSaveList);
    file->addSeparator();
    AddCommand(file, kCmdExport, tr("当前列表导出为plt\t(&E)"), &MainWindow::OnExport);
    file->addSeparator();
    AddCommand(file, kCmdExit, tr("退出\t(&X)"), &MainWindow::OnExit);

    QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
    AddCommand(edit, kCmdUndo, tr("撤销\t(Ctrl+Z)"), &MainWindow::OnUndo)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    AddCommand(edit, kCmdRedo, tr("重做\t(Ctrl+Y)"), &MainWindow::OnRedo)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));

    QMenu* language = menuBar()->addMenu(tr("Language(&L)"));
    auto* languages = new QActionGroup(this);
    // The action index doubles as the language setting value; the group keeps exactly one checked.
    const QString captions[] = {tr("简体中文\t(&S)"), tr("English\t(&E)"), tr("Turkey\t(&T)"), tr("Korean\t(&K)")};
    for (int i = 0; i < 4; ++i) {
        QAction* action = AddCommand(language, kCmdLanguageFirst + i, captions[i], nullptr);
        action->setCheckable(true);
        action->setChecked(m_settings.m_nLanguage == i);
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { OnLanguage(i); });
    }

    QMenu* settings = menuBar()->addMenu(tr("设置(&S)"));
    QMenu* connection = settings->addMenu(tr("联机方式"));
    auto* transports = new QActionGroup(this);
    QAction* usb = AddCommand(connection, kCmdUsb, QStringLiteral("USB"), nullptr);
    QAction* network = AddCommand(connection, kCmdNetwork, tr("网口"), nullptr);
    for (QAction* action : {usb, network}) {
        action->setCheckable(true);
        transports->addAction(action);
    }
    // A zero m_bConnectViaEth means USB; any other value means the network port.
    usb->setChecked(m_settings.m_bConnectViaEth == 0);
    network->setChecked(m_settings.m_bConnectViaEth != 0);
    connect(usb, &QAction::triggered, this, [this] { OnConnection(false); });
    connect(network, &QAction::triggered, this, [this] { OnConnection(true); });
    AddCommand(settings, kCmdMachineParams, tr("机器参数\t(&P)"), &MainWindow::OnMachineParams);
    AddCommand(settings, kCmdVendor, tr("厂商设置\t(&F)"), &MainWindow::OnVendor);
    AddCommand(settings, kCmdPlotUnit, tr("绘图单位\t(&U)"), &MainWindow::OnPlotUnit);

    QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
    AddCommand(help, kCmdAbout, tr("关于 Brontel(&A)..."), &MainWindow::OnAbout);

    // The status-bar prompts of the commands that have one.
    m_actions[kCmdAddFile]->setStatusTip(tr("添加一个plt文件"));
    m_actions[kCmdExport]->setStatusTip(tr("导出列表为plt文件"));
    m_actions[kCmdMachineParams]->setStatusTip(tr("设置机器参数"));

    // Keys without a menu item: zoom goes to the drawing view.
    QAction* zoomIn = AddCommand(nullptr, kCmdZoomIn, tr("放大"), nullptr);
    zoomIn->setShortcut(QKeySequence(Qt::Key_PageUp));
    zoomIn->setStatusTip(tr("放大"));
    QAction* zoomOut = AddCommand(nullptr, kCmdZoomOut, tr("缩小"), nullptr);
    zoomOut->setShortcut(QKeySequence(Qt::Key_PageDown));
    zoomOut->setStatusTip(tr("缩小"));
    addAction(m_actions[kCmdZoomIn]);
    addAction(m_actions[kCmdZoomOut]);
    connect(zoomIn, &QAction::triggered, m_drawing, &DrawingView::ZoomIn);
    connect(zoomOut, &QAction::triggered, m_drawing, &DrawingView::ZoomOut);
    QAction* fit = AddCommand(nullptr, kCmdFit, tr("适合屏幕"), nullptr);
    fit->setStatusTip(tr("适合屏幕"));
    connect(fit, &QAction::triggered, m_drawing, &DrawingView::FitCommand);

    // The arrows pan only while the drawing view is the active pane: the job
    // list keeps them for its rows.
    const std::pair<int, Qt::Key> pans[] = {
        {kCmdPanLeft, Qt::Key_Left}, {kCmdPanRight, Qt::Key_Right}, {kCmdPanUp, Qt::Key_Up}, {kCmdPanDown, Qt::Key_Down}};
    for (const auto& [id, key] : pans) {
        QAction* pan = AddCommand(nullptr, id, QString(), nullptr);
        pan->setShortcut(QKeySequence(key));
        // Because the action belongs to m_drawing and uses WidgetWithChildrenShortcut, the arrows
        // pan only while focus is in the drawing view.
        pan->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const int command = id;
        connect(pan, &QAction::triggered, m_drawing, [this, command] { m_drawing->Pan(command); });
        m_drawing->addAction(pan);
    }
}

// An id already in m_actions is reused, so a toolbar button shares its menu item's action and
// handler; only new ids get the given slot. The tooltip is set either way.
void MainWindow::BuildToolBar()
{
    QToolBar* bar = addToolBar(tr("工具栏"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    auto tool = [&](int id, const char* icon, const QString& tip, void (MainWindow::*slot)()) {
        QAction* action = m_actions.count(id) ? m_actions[id] : AddCommand(nullptr, id, tip, slot);
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        action->setToolTip(tip);
        bar->addAction(action);
        return action;
    };
    tool(kCmdAddFile, "add", tr("添加plt"), nullptr);
    bar->addSeparator();
    tool(kCmdMachineParams, "params", tr("设置机器参数"), nullptr);
    bar->addSeparator();
    tool(kCmdDeleteSelected, "delete", tr("删除任务"), &MainWindow::OnDeleteSelected);
    bar->addSeparator();
    tool(kCmdHide, "hide", tr("隐藏窗口"), &MainWindow::OnHide)->setStatusTip(tr("隐藏窗口"));
    // Starts checked because the dock starts visible.
    QAction* panel = tool(kCmdTogglePanel, "panel", tr("控制面板"), &MainWindow::OnTogglePanel);
    panel->setCheckable(true);
    panel->setChecked(true);
}

// Unlike m_actions[id], a lookup for an unknown id returns null and inserts nothing.
QAction* MainWindow::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// --- refreshing ----------------------------------------------------------------

void MainWindow::RefreshStatus()
{
    m_controlPanel->RefreshStatus();
}

void MainWindow::OnPlotProgress(int /*bandsDone*/, int /*bandCount*/, int /*job*/)
{
    // The panel says the plotter plots or is paused: the view marks the band.
    m_drawing->OnPlotProgress();
}

void MainWindow::ShowJob(int index)
{
    m_drawing->ShowPage(index);
}

void MainWindow::ShowCursorPosition(int x, int y)
{
    m_cursorText->setText(Q(CursorPositionText(x, y, m_settings.m_nLanguage)));
}

void MainWindow::Message(const std::string& text)
{
    QMessageBox::information(this, QString::fromLatin1(kTitle), Q(text));
}

// --- commands --------------------------------------------------------------------

bool MainWindow::AskPlotUnitBeforeReading()
{
    // The prompt is skipped only when the flag is exactly 1; cancelling the prompt stops the file
    // from being read.
    if (m_settings.m_bUnitNoHintNextTime == 1)
        return true;
    PltUnitDialog dialog(m_settings, this);
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::OnAddFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Add File"), QString(),
                                                      QStringLiteral("All file(*.*);;HP-GL(*.plt);;AutoCAD(*.dxf)"));
    if (!path.isEmpty())
        AddFile(path);
}

// DXF files skip the unit prompt and their error omits the open-failed line. For a failing "a.plt"
// the message is that line, a newline, then "a.plt: " and the error. A successful add shows job 0.
void MainWindow::AddFile(const QString& path)
{
    const bool dxf = IsDxfFileName(path.toStdString());
    if (!dxf && !AskPlotUnitBeforeReading())
        return;
    const std::vector<std::string> paths {path.toStdString()};
    const AddedFile added = m_centre->AddFiles(paths).front();
    if (!added.ok()) {
        const std::string head = dxf ? std::string() : OpenFileFailedText(m_settings.m_nLanguage) + "\n";
        Message(head + added.path + ": " + added.error);
        return;
    }
    ShowJob(0);
}

void MainWindow::OnTestPlot(int size)
{
    if (!AskPlotUnitBeforeReading())
        return;
    const AddedFile added = m_centre->LoadTestPlot(size);
    if (!added.ok())
        Message(OpenFileFailedText(m_settings.m_nLanguage) + "\n" + added.path + ": " + added.error);
}

void MainWindow::OnOpenList()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), tr("喷墨打印任务(*.sptask)"));
    if (!path.isEmpty())
        OpenList(path);
}

void MainWindow::OpenList(const QString& path)
{
    // Only after a successful open are the list rows refilled and the first job shown.
    const TaskFileResult result = m_centre->Doc().OpenTaskFile(path.toStdString());
    if (!result.ok) {
        Message(path.toStdString() + ": " + result.error);
        return;
    }
    m_model->Refill();
    ShowJob(0);
}

void MainWindow::OnSaveList()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), tr("喷墨打印任务(*.sptask)"));
    if (!path.isEmpty())
        SaveList(path);
}

void MainWindow::SaveList(const QString& path)
{
    // The extension is added unless present in any case: "jobs" becomes "jobs.sptask", while
    // "A.SPTASK" is kept.
    QString target = path;
    if (!target.endsWith(QStringLiteral(".sptask"), Qt::CaseInsensitive))
        target += QStringLiteral(".sptask");
    const TaskFileResult result = m_centre->Doc().SaveTaskFile(target.toStdString());
    if (!result.ok)
        Message(target.toStdString() + ": " + result.error);
}

void MainWindow::OnExport()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QStringLiteral("All file(*.*);;HP-GL(*.plt)"));
    if (!path.isEmpty())
        ExportList(path);
}

void MainWindow::ExportList(const QString& path)
{
    // The core derives the written path from the chosen one, and the error names that path.
    const std::string target = ExportPlotPath(path.toStdString());
    if (brontel::ExportList(target, m_centre->Doc().Pages()) != kPltWriteOk)
        Message(target + ": " + LangText<const char*>(m_settings.m_nLanguage, "文件写入失败!", "Cannot write the file!"));
}

void MainWindow::OnExit()
{
    close();
}

void MainWindow::OnUndo()
{
    // The view refreshes only when Undo reports that it changed something; Redo below does the
    // same.
    if (m_centre->Doc().Undo()) {
        m_model->Refill();
        ShowJob(0);
    }
}

void MainWindow::OnRedo()
{
    if (m_centre->Doc().Redo()) {
        m_model->Refill();
        ShowJob(0);
    }
}

void MainWindow::OnMachineParams()
{
    // Offline only earns a notice; the dialog opens anyway.
    if (!m_centre->State().bOnline.load())
        Message(OfflineBeforeParamsText(m_settings.m_nLanguage));
    MachineParamsDialog dialog(*m_centre, m_settings, this);
    // OK has stored the record and the settings and written the file.
    if (dialog.exec() == QDialog::Accepted)
        m_drawing->update();
}

void MainWindow::OnVendor()
{
    // Vendor settings need the plotter online and idle, and then the access code.
    if (!m_centre->State().bOnline.load()) {
        Message(kPowerOnFirstText);
        return;
    }
    if (m_centre->PlotRunning()) {
        Message(kPlotterBusyText);
        return;
    }
    PasswordDialog password(this);
    if (password.exec() != QDialog::Accepted)
        return;
    if (!IsAccessCode(password.Password().toStdString())) {
        Message(kWrongPasswordText);
        return;
    }
    VendorDialog vendor(m_settings, this);
    vendor.exec();
}

void MainWindow::OnPlotUnit()
{
    // The settings file is written only after the dialog is accepted, together with the machine
    // record.
    PltUnitDialog dialog(m_settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const SettingsStatus saved = SaveSettings(m_settings, m_centre->Machine());
    if (!saved.ok)
        Message(saved.error);
}

void MainWindow::OnAbout()
{
    AboutDialog(this).exec();
}

void MainWindow::OnHide()
{
    // Without a system tray the window only minimises. The tray icon is created once and reused,
    // and a double click on it raises the window.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();
        return;
    }
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(windowIcon(), this);
        m_tray->setToolTip(QString::fromLatin1(kTitle));
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                Raise();
        });
    }
    m_tray->show();
    hide();
}

void MainWindow::Raise()
{
    // The tray icon hides again, and a minimised window comes back maximised.
    if (m_tray)
        m_tray->hide();
    if (isMinimized())
        showMaximized();
    show();
    raise();
    activateWindow();
}

void MainWindow::OnTogglePanel()
{
    // The new state is the opposite of what is visible, and the toolbar check follows it.
    const bool show = !m_panel->isVisible();
    m_panel->setVisible(show);
    m_actions[kCmdTogglePanel]->setChecked(show);
}

void MainWindow::OnDeleteSelected()
{
    m_list->RunCommand(kMenuDeleteSelected);
}

void MainWindow::OnLanguage(int language)
{
    // Choosing the current language does nothing.
    if (language == m_settings.m_nLanguage)
        return;
    // The setting changes before close(), so it is in place whatever closeEvent decides.
    m_settings.m_nLanguage = language;
    Message(LanguageChangedText(language));
    close();
    // Refused: the program goes on, the new language is stored all the same.
    Action(kCmdLanguageFirst + m_settings.m_nLanguage)->setChecked(true);
}

void MainWindow::OnConnection(bool network)
{
    // The centre is asked to apply the changed transport setting.
    m_settings.m_bConnectViaEth = network ? 1 : 0;
    m_centre->ApplySettings();
}

// --- closing ---------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A centre already closed, for instance by an earlier close, lets the window close at once.
    if (m_centre->Closed()) {
        event->accept();
        return;
    }
    std::string saveError;
    // Kept leaves the window open. SaveFailed still closes the window, after naming the automatic
    // task file and its error. The tray icon is hidden, so none is left behind.
    const auto outcome = m_centre->Close(true, &saveError);
    if (outcome == PlotCentre::CloseOutcome::Kept) {
        event->ignore();
        return;
    }
    if (outcome == PlotCentre::CloseOutcome::SaveFailed)
        QMessageBox::critical(this, QString::fromLatin1(kTitle),
                              Q(m_settings.m_strAutoTaskFile + ": " + saveError));
    if (m_tray)
        m_tray->hide();
    event->accept();
}

} // namespace brontel::gui
