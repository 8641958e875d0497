#include "gui/ControlPanel.h"

#include "centre/PanelRules.h"
#include "centre/PanelStatus.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace brontel::gui {

namespace {

constexpr int kRefreshMs = 500;
// An owed jog stop is tried again this often until the queue has room.
constexpr int kStopRetryMs = 20;
constexpr int kIconPx = 40;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Enter presses a panel button as Space does: a keyboard has no other way
// to hold one down.
class PanelIconButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* e) override { QToolButton::keyPressEvent(AsSpace(e).get()); }
    void keyReleaseEvent(QKeyEvent* e) override { QToolButton::keyReleaseEvent(AsSpace(e).get()); }

private:
    static std::unique_ptr<QKeyEvent, void (*)(QKeyEvent*)> AsSpace(QKeyEvent* e)
    {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return {e, [](QKeyEvent*) {}};
        return {new QKeyEvent(e->type(), Qt::Key_Space, e->modifiers(), QString(), e->isAutoRepeat()),
                [](QKeyEvent* k) { delete k; }};
    }
};

std::optional<PanelButton> JogForKey(int key)
{
    switch (key) {
    case Qt::Key_Up: return PanelButton::JogUp;
    case Qt::Key_Down: return PanelButton::JogDown;
    case Qt::Key_Left: return PanelButton::JogLeft;
    case Qt::Key_Right: return PanelButton::JogRight;
    default: return std::nullopt;
    }
}

} // namespace

ControlPanel::ControlPanel(PlotCentre& centre, const CSettings& settings, QWidget* parent)
    : QWidget(parent), m_centre(centre), m_settings(settings),
      m_jog([&centre](uint8_t code) { return centre.QueueCommand(code); })
{
    setObjectName(QStringLiteral("controlPanel"));
    auto* layout = new QVBoxLayout(this);

    auto* statusGroup = new QGroupBox(tr("状态:"));
    auto* statusLayout = new QVBoxLayout(statusGroup);
    m_status = new QLabel(tr("状态"));
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setMinimumHeight(m_status->fontMetrics().lineSpacing() * 2);
    m_posX = new QLabel(QStringLiteral("X"));
    m_posX->setObjectName(QStringLiteral("positionX"));
    m_posY = new QLabel(QStringLiteral("Y"));
    m_posY->setObjectName(QStringLiteral("positionY"));
    for (QLabel* label : {m_status, m_posX, m_posY})
        statusLayout->addWidget(label);
    layout->addWidget(statusGroup);

    auto* controlGroup = new QGroupBox(tr("控制:"));
    auto* grid = new QGridLayout(controlGroup);
    grid->setSpacing(8);
    struct Place {
        PanelButton id;
        const char* icon;
        QString tip;
        int row, column;
    };
    const Place places[] = {
        {PanelButton::Start, "panel-start", tr("开始工作"), 0, 0},
        {PanelButton::Pause, "panel-pause", tr("暂停工作"), 0, 1},
        {PanelButton::DeleteJob, "panel-deletejob", tr("删除任务"), 0, 2},
        {PanelButton::Clean, "panel-clean", tr("清洗喷头"), 1, 0},
        {PanelButton::Fan, "panel-fan-on", tr("风扇开关"), 1, 1},
        {PanelButton::SetStartPoint, "panel-setstart", tr("设置起点"), 2, 0},
        {PanelButton::ReturnToStartPoint, "panel-tostart", tr("回到起点"), 2, 1},
        {PanelButton::ReturnToOrigin, "panel-toorigin", tr("回到原点"), 2, 2},
        {PanelButton::JogUp, "panel-jog-up", tr("向上移动"), 4, 1},
        {PanelButton::JogLeft, "panel-jog-left", tr("向左移动"), 5, 0},
        {PanelButton::JogDown, "panel-jog-down", tr("向下移动"), 5, 1},
        {PanelButton::JogRight, "panel-jog-right", tr("向右移动"), 5, 2},
    };
    QWidget* previous = nullptr;
    for (const Place& p : places) {
        QToolButton* button = AddButton(p.id, p.icon, p.tip);
        grid->addWidget(button, p.row, p.column);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    // The jog arrows stand apart from the command buttons.
    grid->setRowMinimumHeight(3, 12);
    QToolButton* fan = m_buttons[PanelButton::Fan];
    fan->setCheckable(true);
    QIcon fanIcon;
    fanIcon.addFile(QStringLiteral(":/icons/panel-fan-on.svg"), QSize(), QIcon::Normal, QIcon::On);
    fanIcon.addFile(QStringLiteral(":/icons/panel-fan-off.svg"), QSize(), QIcon::Normal, QIcon::Off);
    fan->setIcon(fanIcon);
    layout->addWidget(controlGroup);
    layout->addStretch(1);

    m_stopRetry = new QTimer(this);
    m_stopRetry->setInterval(kStopRetryMs);
    connect(m_stopRetry, &QTimer::timeout, this, [this] {
        if (!m_jog.Retry())
            m_stopRetry->stop();
    });
    // Focus leaving the panel, or the window losing activation, takes the
    // key release with it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now))
            StopLostJog();
    });
    m_stateWatch = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            StopLostJog();
    });

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ControlPanel::RefreshStatus);
    m_timer->start(kRefreshMs);
    RefreshStatus();
}

// The owner deletes the panel while the centre is still there (a jog held
// at closing is stopped by the hide that comes first).
// The application's signals are dropped first: destroying the child buttons
// moves the focus, and by then this is no longer a ControlPanel.
ControlPanel::~ControlPanel()
{
    disconnect(m_focusWatch);
    disconnect(m_stateWatch);
}

QToolButton* ControlPanel::AddButton(PanelButton id, const char* icon, const QString& tip)
{
    auto* button = new PanelIconButton;
    button->setObjectName(QStringLiteral("panelButton%1").arg(int(id)));
    button->setProperty("controlId", int(id));
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    button->setIconSize(QSize(kIconPx, kIconPx));
    button->setAutoRaise(false);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    // Qt emits released() before clicked(): the stop goes ahead of the
    // click's own command, as the plotter expects.
    connect(button, &QAbstractButton::pressed, this, [this, id] { m_jog.Press(id); });
    connect(button, &QAbstractButton::released, this, [this] {
        m_jog.Release();
        if (m_jog.StopOwed())
            m_stopRetry->start();
    });
    connect(button, &QAbstractButton::clicked, this, [this, id, button] {
        m_centre.ClickButton(id, button->isChecked());
        RefreshStatus();
    });
    m_buttons[id] = button;
    return button;
}

QAbstractButton* ControlPanel::Button(PanelButton id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void ControlPanel::RefreshStatus()
{
    const PanelSnapshot s = m_centre.Snapshot();
    const int desktop = s.desktop ? 1 : 0;
    if (desktop != m_lastDesktop) {
        m_lastDesktop = desktop;
        for (PanelButton id : {PanelButton::SetStartPoint, PanelButton::ReturnToStartPoint, PanelButton::ReturnToOrigin})
            m_buttons[id]->setVisible(StartPointButtonsShown(s));
    }
    m_status->setText(Q(StatusText(s, m_settings.m_nLanguage)));
    if (ShowsPlotProgress(s))
        emit PlotProgress(s.bandsDone, s.bandCount, s.currentJob);
    if (s.xMm)
        m_posX->setText(Q(PositionTextX(*s.xMm)));
    if (s.yMm)
        m_posY->setText(Q(PositionTextY(*s.yMm)));
    for (const auto& [id, button] : m_buttons)
        button->setEnabled(ButtonEnabled(id, s));
    // A key-held jog whose button went disabled (the plotter left ready)
    // has lost its release.
    if (m_heldKey) {
        const auto jog = JogForKey(m_heldKey);
        if (jog && !m_buttons[*jog]->isEnabled())
            StopLostJog();
    }
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (ArrowKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The arrows jog while held; their auto-repeat is swallowed so a held key is
// one press and one release.
bool ControlPanel::ArrowKey(QKeyEvent* e)
{
    const auto jog = JogForKey(e->key());
    if (!jog)
        return false;
    if (e->isAutoRepeat())
        return true;
    QToolButton* button = m_buttons[*jog];
    if (e->type() == QEvent::KeyPress) {
        if (m_heldKey || !button->isEnabled())
            return true;
        m_heldKey = e->key();
        button->setDown(true);
        m_jog.Press(*jog);
        return true;
    }
    if (e->key() != m_heldKey)
        return true;
    m_heldKey = 0;
    button->setDown(false);
    if (m_jog.Jogging()) {
        m_jog.Release();
        if (m_jog.StopOwed())
            m_stopRetry->start();
    }
    return true;
}

void ControlPanel::StopLostJog()
{
    if (m_heldKey) {
        if (const auto jog = JogForKey(m_heldKey))
            m_buttons[*jog]->setDown(false);
        m_heldKey = 0;
    }
    for (const auto& [id, button] : m_buttons)
        if (button->isDown())
            button->setDown(false);
    m_jog.Abandon();
    if (m_jog.StopOwed())
        m_stopRetry->start();
}

void ControlPanel::hideEvent(QHideEvent* event)
{
    StopLostJog();
    QWidget::hideEvent(event);
}

} // namespace brontel::gui
