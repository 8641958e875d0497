#pragma once
// The control panel docked at the right of the main window: the plotter's
// state and the head position above, the icon buttons below. It only shows
// the centre's snapshot and forwards presses, releases and clicks; the
// rules (which button queues what, enabling, texts) are the core's.
//
// Keyboard: the buttons are in the tab order, Space or Enter presses the
// focused one, and while the panel has focus the arrow keys jog as long as
// they are held. Any way a release can be lost (focus or activation lost,
// panel hidden, button disabled while held) stops a running jog.
#include "centre/PanelJog.h"
#include "centre/PlotCentre.h"

#include <QWidget>

#include <map>

class QAbstractButton;
class QLabel;
class QTimer;
class QToolButton;

namespace brontel::gui {

class ControlPanel : public QWidget {
    Q_OBJECT
public:
    ControlPanel(PlotCentre& centre, const CSettings& settings, QWidget* parent = nullptr);
    ~ControlPanel() override;

    // The 500 ms tick: start-point buttons, status text, position, enabling.
    void RefreshStatus();

    QAbstractButton* Button(PanelButton id) const;
    QLabel* StatusLabel() const { return m_status; }
    QLabel* PositionX() const { return m_posX; }
    QLabel* PositionY() const { return m_posY; }
    const PanelJog& Jog() const { return m_jog; }

signals:
    // While the status line shows a percentage: the drawing view marks the
    // band being plotted of job `job` (the list index, -1 none).
    void PlotProgress(int bandsDone, int bandCount, int job);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QToolButton* AddButton(PanelButton id, const char* icon, const QString& tip);
    bool ArrowKey(QKeyEvent* event);
    void StopLostJog();

    PlotCentre& m_centre;
    const CSettings& m_settings;
    PanelJog m_jog;
    std::map<PanelButton, QToolButton*> m_buttons;
    QLabel* m_status = nullptr;
    QLabel* m_posX = nullptr;
    QLabel* m_posY = nullptr;
    QTimer* m_timer = nullptr;
    QTimer* m_stopRetry = nullptr;
    QMetaObject::Connection m_focusWatch;
    QMetaObject::Connection m_stateWatch;
    int m_lastDesktop = -1;
    int m_heldKey = 0;  // the arrow key holding a jog, 0 none
};

} // namespace brontel::gui
