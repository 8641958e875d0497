// The control panel and the machine parameters dialog through the real
// event loop (offscreen), against plotter-sim on loopback: what the panel
// shows while a job runs, what its buttons and keys send, and what the
// dialog writes to the plotter.
#include "GuiHome.h"
#include "ModalAnswer.h"

#include "centre/FrameTexts.h"
#include "centre/MachineParamsForm.h"
#include "gui/ControlPanel.h"
#include "gui/JobListView.h"
#include "gui/MachineParamsDialog.h"
#include "gui/MainWindow.h"
#include "gui/PasswordDialog.h"
#include "settings/Startup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <regex>
#include <sstream>

namespace brontel::test {

namespace {

using namespace std::chrono_literals;
using namespace gui;

// Every QTRY wait in these tests is bounded by 30 seconds.
constexpr int kTimeoutMs = 30000;
constexpr char kSquare[] = "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;";
// Long enough along the feed to be caught plotting and paused.
constexpr char kLong[] = "IN;SP1;PU0,0;PD60000,0,60000,4000,0,4000,0,0;";

sim::SimTiming SlowPasses()
{
    // Each pass is stretched to 60 ms so that a long job stays in Plotting long enough to be seen
    // and paused.
    sim::SimTiming timing = SimRig::FastTiming();
    timing.pass = 60ms;
    return timing;
}

// The panel commands (codes 1-14) the simulator received, in order.
std::vector<int> PanelCodes(const SimRig& sim)
{
    std::vector<int> codes;
    std::istringstream log(sim.Log());
    std::string line;
    // A log line such as "plotter-sim: cmd 11 ..." yields 11, and "cmd 35 ..." is dropped by the
    // range check. Panel commands can then be compared without noise from other traffic.
    const std::regex cmd("^plotter-sim: cmd (\\d+)");
    std::smatch m;
    while (std::getline(log, line))
        if (std::regex_search(line, m, cmd) && std::stoi(m[1]) >= 1 && std::stoi(m[1]) <= 14)
            codes.push_back(std::stoi(m[1]));
    return codes;
}

bool EndsWith(const std::vector<int>& codes, std::vector<int> tail)
{
    // The two vectors are compared from the back, so codes {3,1,4,1} end with {4,1}. A log shorter
    // than the tail gives false rather than reading past its start.
    return codes.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), codes.rbegin());
}

QString Status(MainWindow& w)
{
    return w.PanelWidget()->StatusLabel()->text();
}

QAbstractButton* Button(MainWindow& w, PanelButton id)
{
    return w.PanelWidget()->Button(id);
}

// Which buttons take input, as one line: "start pause delete clean fan jog startpoint".
QString EnabledRow(MainWindow& w)
{
    // The order of this table fixes the word order of the row string the tests compare against.
    const std::pair<PanelButton, const char*> columns[] = {
        {PanelButton::Start, "start"}, {PanelButton::Pause, "pause"}, {PanelButton::DeleteJob, "delete"},
        {PanelButton::Clean, "clean"}, {PanelButton::Fan, "fan"},     {PanelButton::JogUp, "jog"},
        {PanelButton::SetStartPoint, "startpoint"}};
    QStringList on;
    for (const auto& [id, name] : columns)
        if (Button(w, id)->isEnabled())
            on << QString::fromLatin1(name);
    // The four jog buttons go together.
    for (PanelButton jog : {PanelButton::JogDown, PanelButton::JogLeft, PanelButton::JogRight})
        if (Button(w, jog)->isEnabled() != Button(w, PanelButton::JogUp)->isEnabled())
            on << QStringLiteral("jog-mismatch");
    // Nothing enabled gives the empty string, which is what the offline test expects.
    return on.join(QLatin1Char(' '));
}

void Online(MainWindow& window)
{
    // The window is shown before the centre starts, so the panel's widgets exist on screen while
    // the status arrives.
    window.show();
    window.StartCentre();
    // The tests treat a last status of 1 as Ready. The refresh below makes the label show that
    // state before anything reads it.
    QTRY_VERIFY_WITH_TIMEOUT(window.Centre().State().byLastStatus.load() == 1, kTimeoutMs);
    window.PanelWidget()->RefreshStatus();
}

} // namespace

class PanelTest : public QObject {
    Q_OBJECT

private slots:
    void panelHasItsButtonsTipsAndIcons()
    {
        Home home(0);
        MainWindow window(*home.settings, Offline(home));
        // The tooltips are compared as UTF-8 text, so each must match the Chinese texts character
        // for character.
        const std::pair<PanelButton, const char*> tips[] = {{PanelButton::Start, "开始工作"},
                                                            {PanelButton::Pause, "暂停工作"},
                                                            {PanelButton::DeleteJob, "删除任务"},
                                                            {PanelButton::Clean, "清洗喷头"}};
        for (const auto& [id, tip] : tips)
            QCOMPARE(Button(window, id)->toolTip(), QString::fromUtf8(tip));
        for (int id : {300, 301, 302, 303, 204, 308, 332, 333, 304, 305, 306, 307}) {
            // Each number is cast to a PanelButton. The button must exist, have an icon and carry
            // the same number in its controlId property.
            QAbstractButton* b = Button(window, PanelButton(id));
            QVERIFY2(b && !b->icon().isNull(), qPrintable(QString::number(id)));
            QCOMPARE(b->property("controlId").toInt(), id);
        }
        QVERIFY(Button(window, PanelButton::Fan)->isCheckable());
        // Without a desktop machine the start-point buttons are hidden from the first tick.
        window.show();
        // The visibility checks only mean something after show(), because before it every widget
        // reports not visible.
        QVERIFY(Button(window, PanelButton::Start)->isVisible());
        QVERIFY(!Button(window, PanelButton::SetStartPoint)->isVisible());
        QVERIFY(!Button(window, PanelButton::ReturnToOrigin)->isVisible());
        // Command 325 hides and shows the panel.
        window.Action(kCmdTogglePanel)->trigger();
        QVERIFY(!window.Panel()->isVisible());
        window.Action(kCmdTogglePanel)->trigger();
        QVERIFY(window.Panel()->isVisible());
    }

    void offlineTextsInFourLanguages()
    {
        const char* panel[] = {"已脱机...", "Offline...", "Bagli degil...", "연결 끊김..."};
        const char* onOk[] = {"脱机状态无法保存参数", "Offline", "Offline", "Offline"};
        // Each language gets a fresh Home and window, so settings changed in one round cannot
        // reach the next.
        for (int language = 0; language < 4; ++language) {
            Home home(language);
            MainWindow window(*home.settings, Offline(home));
            QCOMPARE(Status(window), QString::fromUtf8(panel[language]));
            // Offline, no panel button takes input.
            QCOMPARE(EnabledRow(window), QString());

            // The command warns first and opens the dialog all the same; OK
            // offline keeps the values and says they were not sent.
            QString before, after;
            bool lineWidthLocked = false;
            // The warning's answer queues the dialog's answer before clicking Ok, because that
            // click lets the command go on and open the dialog. The dialog's answer likewise
            // queues the answer to the offline notice before accept(), which shows that notice.
            AnswerNextModal(
                [&](QWidget* box) {
                    AnswerNextModal([&](QWidget* w) {
                        auto* dialog = qobject_cast<MachineParamsDialog*>(w);
                        QVERIFY(dialog);
                        // The line width control is read while the dialog is open, because it is
                        // locked offline.
                        lineWidthLocked = !dialog->Control(paramctl::LineWidth)->isEnabled();
                        static_cast<QLineEdit*>(dialog->Control(paramctl::PaperLen))->setText(QStringLiteral("1500"));
                        AcceptNextBox(&after);
                        dialog->accept();
                    });
                    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                },
                &before);
            // The checks below rely on trigger returning only after the whole chain of modals has
            // been answered, with before and after filled by then.
            window.Action(kCmdMachineParams)->trigger();
            QCOMPARE(before.toStdString(), OfflineBeforeParamsText(language));
            QCOMPARE(after, QString::fromUtf8(onOk[language]));
            QVERIFY(lineWidthLocked);
            // The paper length typed offline is still stored in the settings when the dialog is
            // accepted.
            QCOMPARE(home.settings->m_nPaperLenMm, 1500);
        }
    }

    void jobPlotsToDoneWithProgressAndEnablingFollowsTheState()
    {
        SimRig sim(SlowPasses());
        Home home(1);
        MainWindow window(*home.settings, ToSim(home, sim, 0.2));
        // The spy is attached before going online, so no PlotProgress emission is missed.
        QSignalSpy progress(window.PanelWidget(), &ControlPanel::PlotProgress);
        Online(window);
        QCOMPARE(Status(window), QStringLiteral("Ready"));

        // One table of states: the buttons each state enables.
        const QString ready = QStringLiteral("start clean fan jog");
        QCOMPARE(EnabledRow(window), ready);
        // The long drawing keeps plotting long enough to be caught and paused.
        window.AddFile(home.QtFile("long.plt", kLong));
        QTRY_VERIFY_WITH_TIMEOUT(Status(window).startsWith(QStringLiteral("Plotting ")), kTimeoutMs);
        QVERIFY(Status(window).endsWith(QLatin1Char('%')));
        QCOMPARE(EnabledRow(window), QStringLiteral("pause"));
        QVERIFY(!progress.isEmpty());
        // The second argument of the latest PlotProgress emission must equal the centre's band
        // count.
        QCOMPARE(progress.last().at(1).toInt(), window.Centre().State().nBandCount.load());

        // Pause and continue from the panel.
        QTest::mouseClick(Button(window, PanelButton::Pause), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Status(window).startsWith(QStringLiteral("Paused...")), kTimeoutMs);
        // While paused, the delete and jog buttons take input and Start resumes the job.
        QCOMPARE(EnabledRow(window), QStringLiteral("start delete jog"));
        // A Pause click reaches the simulator as 1 then 11, and Start after it as 1 then 12.
        QVERIFY(EndsWith(PanelCodes(sim), {1, 11}));
        QTest::mouseClick(Button(window, PanelButton::Start), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {1, 12}), kTimeoutMs);

        // Row 0, column 1 of the job list holds the job's state text.
        QTRY_COMPARE_WITH_TIMEOUT(window.List().model()->index(0, 1).data().toString(), QStringLiteral("Done"),
                                  kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Status(window), QStringLiteral("Ready"), kTimeoutMs);
        QCOMPARE(EnabledRow(window), ready);
        // A single recorded job that ended completed shows that pausing and continuing did not
        // split or abort it.
        QCOMPARE(sim.Jobs().size(), size_t(1));
        QCOMPARE(sim.Jobs().front().ended, std::string("completed"));
    }

    void chineseStatusWhilePlotting()
    {
        SimRig sim(SlowPasses());
        Home home(0);
        MainWindow window(*home.settings, ToSim(home, sim, 0.2));
        Online(window);
        QCOMPARE(Status(window), QString::fromUtf8("准备就绪"));
        window.AddFile(home.QtFile("long.plt", kLong));
        // Only the prefix is compared, because the percentage that follows keeps changing.
        QTRY_VERIFY_WITH_TIMEOUT(Status(window).startsWith(QString::fromUtf8("工作中,完成")), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Status(window), QString::fromUtf8("准备就绪"), kTimeoutMs);
    }

    void jogPressAndReleaseReachThePlotterInOrder()
    {
        SimRig sim;
        Home home(1);
        MainWindow window(*home.settings, ToSim(home, sim, 0.2));
        Online(window);
        // Focus changes only send focus events in an active window, and the focus-leave step below
        // depends on them.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The mouse: held, then let go.
        QAbstractButton* up = Button(window, PanelButton::JogUp);
        QTest::mousePress(up, Qt::LeftButton);
        // A held mouse button on JogUp sends 3, and letting go sends 1.
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {3}), kTimeoutMs);
        QTest::mouseRelease(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {3, 1}), kTimeoutMs);

        // The keyboard: an arrow held with auto-repeat is one jog and one stop.
        QAbstractButton* clean = Button(window, PanelButton::Clean);
        // Focus is on Clean, not on a jog button, to show that the arrows jog from whichever panel
        // button has focus.
        clean->setFocus();
        QTest::keyPress(clean, Qt::Key_Left);
        // The last constructor argument marks the event as auto-repeat. The expected tail {3,1,4}
        // allows exactly one 4, so a repeat must not send another jog.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(clean, &repeat);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {3, 1, 4}), kTimeoutMs);
        QTest::keyRelease(clean, Qt::Key_Left);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {3, 1, 4, 1}), kTimeoutMs);

        // A held key whose release goes elsewhere: focus leaves the panel.
        QTest::keyPress(clean, Qt::Key_Right);
        // Right sends 5. Moving focus to the job list must send the stop 1 without any key
        // release.
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {4, 1, 5}), kTimeoutMs);
        window.List().setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {4, 1, 5, 1}), kTimeoutMs);
        // The release goes to the list after the fact and adds nothing to the expected codes.
        QTest::keyRelease(&window.List(), Qt::Key_Right);

        // A held button when the panel is hidden (command 325).
        QTest::mousePress(Button(window, PanelButton::JogDown), Qt::LeftButton);
        // JogDown sends 2. Hiding the panel must stop the jog with a 1 and clear the jog state.
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {5, 1, 2}), kTimeoutMs);
        window.Action(kCmdTogglePanel)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {5, 1, 2, 1}), kTimeoutMs);
        QVERIFY(!window.PanelWidget()->Jog().Jogging());
        // The panel is shown again, so the buttons below are visible and take input.
        window.Action(kCmdTogglePanel)->trigger();

        // Enter presses the focused button as Space does: release first, then the click.
        QAbstractButton* fan = Button(window, PanelButton::Fan);
        fan->setFocus();
        // Return on Fan gives {1,6} and checks it. Space unchecks it with {1,7}, and a click on
        // Clean gives {1,10}.
        QTest::keyClick(fan, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {1, 6}), kTimeoutMs);
        QVERIFY(fan->isChecked());
        QTest::keyClick(fan, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {1, 6, 1, 7}), kTimeoutMs);
        QTest::mouseClick(clean, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(EndsWith(PanelCodes(sim), {1, 7, 1, 10}), kTimeoutMs);
    }

    void parametersDialogWritesWhatThePlotterReportsBack()
    {
        // The simulator outlives the first program, so the second one reads the record the first
        // one wrote.
        SimRig sim;
        {
            Home home(1);
            MainWindow window(*home.settings, ToSim(home, sim, 0.2));
            Online(window);
            QString refused;
            bool stayedOpen = false;
            AnswerNextModal([&](QWidget* w) {
                auto* dialog = qobject_cast<MachineParamsDialog*>(w);
                QVERIFY(dialog);
                auto* machineLen = static_cast<QLineEdit*>(dialog->Control(paramctl::MachineLen));
                // 4001 is one past the top of the range named in the refusal text.
                machineLen->setText(QStringLiteral("4001"));
                // Out of range: refused with the range, nothing stored, the dialog stays.
                AnswerNextModal(
                    [&, dialog, machineLen](QWidget* box) {
                        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                        // The zero-delay call runs after the refusal box's loop returns, back in
                        // the dialog's loop. It is bound to the dialog as context, so it is
                        // dropped if the dialog is gone. isVisible then shows whether the refusal
                        // kept the dialog open, and the second accept uses valid values.
                        QTimer::singleShot(0, dialog, [&, dialog, machineLen] {
                            stayedOpen = dialog->isVisible();
                            machineLen->setText(QStringLiteral("4000"));
                            static_cast<QLineEdit*>(dialog->Control(paramctl::LineWidth))->setText(QStringLiteral("3"));
                            dialog->accept();
                        });
                    },
                    &refused);
                // This first accept is the one refused, which opens the box answered above.
                dialog->accept();
            });
            window.Action(kCmdMachineParams)->trigger();
            QCOMPARE(refused, QStringLiteral("Please enter an integer between 500 and 4000."));
            QVERIFY(stayedOpen);
            QCOMPARE(window.Centre().Machine().byLineWidth, 3);
            // The write to the plotter shows up in the simulator's log as command 35, outside the
            // panel range that PanelCodes keeps.
            QTRY_VERIFY_WITH_TIMEOUT(sim.Log().find("plotter-sim: cmd 35 ") != std::string::npos, kTimeoutMs);
            // close() returning true shows the window did not refuse to close.
            QVERIFY(window.close());
        }
        // A fresh program reads the record back from the plotter.
        Home again(1);
        MainWindow window(*again.settings, ToSim(again, sim, 0.2));
        // A fresh program starts with line width 1 and only shows 3 once it has read the record
        // from the plotter.
        QCOMPARE(window.Centre().Machine().byLineWidth, 1);
        Online(window);
        QTRY_COMPARE_WITH_TIMEOUT(window.Centre().Machine().byLineWidth, 3, kTimeoutMs);
        QCOMPARE(window.Centre().Machine().wMachineLenMm, 4000);
    }

    void dialogHeadBoxesAccessCodeAndRestoreDefaults()
    {
        Home home(1);
        MainWindow window(*home.settings, Offline(home));
        // The dialog is built directly, not through the command, so no offline warning comes
        // first.
        MachineParamsDialog dialog(window.Centre(), *home.settings);
        dialog.show();
        auto* head1 = static_cast<QCheckBox*>(dialog.Control(paramctl::HeadOne));
        auto* head2 = static_cast<QCheckBox*>(dialog.Control(paramctl::HeadTwo));
        QVERIFY(head1->isChecked() && head2->isChecked());
        // Offline the head boxes are locked; the rule itself is checked through the form's clicks.
        QVERIFY(!head1->isEnabled());

        QWidget* brake = dialog.Control(paramctl::Brake);
        QVERIFY(!brake->isEnabled());
        // The password dialog opens inside the click below, so its answer must be queued before
        // that click.
        AnswerNextModal([](QWidget* w) {
            auto* password = qobject_cast<PasswordDialog*>(w);
            QVERIFY(password);
            password->Edit()->setText(QStringLiteral("vxzq"));
            password->accept();
        });
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.Control(paramctl::Advanced)), Qt::LeftButton);
        QVERIFY(brake->isEnabled());
        QVERIFY(dialog.Control(paramctl::IpAddress)->isEnabled());

        static_cast<QLineEdit*>(brake)->setText(QStringLiteral("15"));
        static_cast<QLineEdit*>(dialog.Control(paramctl::PaperLen))->setText(QStringLiteral("900"));
        // Restoring defaults resets the brake value to 40 but leaves the paper length alone.
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.Control(paramctl::RestoreDefaults)), Qt::LeftButton);
        QCOMPARE(static_cast<QLineEdit*>(brake)->text(), QStringLiteral("40"));
        QCOMPARE(static_cast<QLineEdit*>(dialog.Control(paramctl::PaperLen))->text(), QStringLiteral("900"));
    }

    void dialogHeadBoxesKeepOneHeadOnline()
    {
        SimRig sim;
        Home home(1);
        MainWindow window(*home.settings, ToSim(home, sim, 0.2));
        Online(window);
        MachineParamsDialog dialog(window.Centre(), *home.settings);
        dialog.show();
        auto* head1 = static_cast<QCheckBox*>(dialog.Control(paramctl::HeadOne));
        auto* head2 = static_cast<QCheckBox*>(dialog.Control(paramctl::HeadTwo));
        QVERIFY(head2->isEnabled());
        // With head two off, head one is the only head left on.
        head2->click();
        QVERIFY(head1->isChecked() && !head2->isChecked());
        head1->setFocus();
        // Unchecking the last head turns the other one on, so at least one head stays on.
        QTest::keyClick(head1, Qt::Key_Space);  // the last head off: the other comes on
        QVERIFY(!head1->isChecked() && head2->isChecked());
    }

    void dataDirectoriesAreCheckedAndTakeEffectAtOnce()
    {
        Home home(0);
        // With this flag cleared, the second data directory control is hidden.
        home.settings->m_bShowMilDirSettings = 0;
        MainWindow window(*home.settings, Offline(home));
        MachineParamsDialog dialog(window.Centre(), *home.settings);
        dialog.show();
        QVERIFY(!dialog.Control(paramctl::DataDir2)->isVisible());
        QCOMPARE(static_cast<QAbstractButton*>(dialog.Control(paramctl::DataDir1))->text(), QString::fromUtf8("数据目录"));
        const std::string before = home.settings->m_strDataDirMm;

        QString seen;
        AcceptNextBox(&seen);
        // The test's own home directory is refused with a box whose text is "Error", and the
        // setting is left unchanged.
        dialog.ChooseDataDir(1, home.dir.path());
        QCOMPARE(seen, QStringLiteral("Error"));
        QCOMPARE(home.settings->m_strDataDirMm, before);

        QTemporaryDir full;
        // The temporary stream writes one file and closes at the end of the statement, leaving the
        // directory non-empty.
        std::ofstream((full.path() + QStringLiteral("/left.plt")).toStdString()) << "IN;";
        // Rejecting the non-empty warning keeps the old directory. Accepting it stores the new one
        // with a trailing slash.
        RejectNextBox(&seen);
        dialog.ChooseDataDir(1, full.path());
        QVERIFY(seen.startsWith(QString::fromUtf8("当前设置的目录非空")));
        QCOMPARE(home.settings->m_strDataDirMm, before);
        AcceptNextBox();
        dialog.ChooseDataDir(1, full.path());
        QCOMPARE(home.settings->m_strDataDirMm, full.path().toStdString() + "/");
        // The choice is stored at once, so cancelling the dialog afterwards does not undo it.
        dialog.reject();  // chosen is chosen, cancelled or not
        QCOMPARE(home.settings->m_strDataDirMm, full.path().toStdString() + "/");
        QVERIFY(static_cast<QLabel*>(dialog.Control(paramctl::DataDir1Link))->text().contains(full.path()));
    }

    void captureIsAJpegOnTheDesktop()
    {
        QTemporaryDir userHome;
        QVERIFY(QDir(userHome.path()).mkdir(QStringLiteral("Desktop")));
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // HOME and XDG_CONFIG_HOME are redirected, so the desktop the capture resolves to is the
        // temporary one. Both are put back once the capture and its notice are done.
        qputenv("HOME", userHome.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (userHome.path() + QStringLiteral("/.config")).toUtf8());
        Home home(1);
        MainWindow window(*home.settings, Offline(home));
        MachineParamsDialog dialog(window.Centre(), *home.settings);
        dialog.show();
        QString seen;
        AcceptNextBox(&seen);
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.Control(paramctl::Capture)), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.LastCapture().isEmpty(), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), kTimeoutMs);
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);

        const QString path = dialog.LastCapture();
        // The file name must start with "Para" on that desktop and end with "s.jpg"; the part
        // between is not checked.
        QVERIFY2(path.startsWith(userHome.path() + QStringLiteral("/Desktop/Para")), qPrintable(path));
        QVERIFY(path.endsWith(QStringLiteral("s.jpg")));
        QCOMPARE(seen, QStringLiteral("Capture save to ") + path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // FF D8 FF is how a JPEG file begins. Loading the file as JPEG then checks that the whole
        // image decodes.
        QCOMPARE(file.read(3), QByteArray("\xFF\xD8\xFF", 3));
        QVERIFY(!QImage(path, "JPEG").isNull());
    }
};

} // namespace brontel::test

// QTEST_MAIN creates the application and runs each private slot in order. The moc include is
// needed because Q_OBJECT is declared in this file.
QTEST_MAIN(brontel::test::PanelTest)
#include "PanelTest.moc"
