/*
 * Builds the machine parameters dialog from the core's field and check tables, and keeps its edits
 * and check boxes in step with a MachineParamsForm. FromForm copies the form's texts and checks
 * into the widgets and ToForm copies them back; each form operation (restoring defaults, toggling
 * a head, committing on OK) runs between those two copies. Every widget is kept by numeric id in
 * one of four maps and is named "control<id>", so Control() and tests can find it. UpdateEnabled
 * asks the form which fields may be edited, given the online state and whether the access code has
 * unlocked them. The data directory choice, the screenshot and OK each hand the decision and its
 * texts to core helpers.
 */
#include "gui/MachineParamsDialog.h"

#include "centre/FrameTexts.h"
#include "centre/ParamsCapture.h"
#include "centre/ParamsDialogOk.h"
#include "gui/PasswordDialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <ctime>

namespace brontel::gui {

namespace {

using namespace paramctl;

// The button's own repaint is done before the dialog is photographed.
constexpr int kCaptureDelayMs = 500;

// fromStdString reads the bytes as UTF-8, the encoding the core's texts are passed in.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// toStdString yields UTF-8, the inverse of Q above.
std::string S(const QString& text)
{
    return text.toStdString();
}

} // namespace

// Every map must be filled before the last three calls: FromForm and UpdateEnabled walk m_edits
// and m_checks, and RefreshDataDirs reaches the link labels through m_others.
MachineParamsDialog::MachineParamsDialog(PlotCentre& centre, CSettings& settings, QWidget* parent)
    : QDialog(parent), m_centre(centre), m_settings(settings), m_form(centre.Machine(), settings)
{
    setWindowTitle(tr("机器设置"));
    setObjectName(QStringLiteral("machineParams"));

    auto* basic = new QGroupBox(tr("基本参数"));
    auto* basicLayout = new QVBoxLayout(basic);
    basicLayout->addWidget(BuildFields(ParamGroup::Basic));

    auto* advanced = new QGroupBox(tr("高级参数"));
    auto* advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(BuildFields(ParamGroup::Advanced));

    auto* autoPlot = new QGroupBox(tr("自动绘图"));
    auto* autoLayout = new QGridLayout(autoPlot);
    autoLayout->addWidget(BuildFields(ParamGroup::AutoPlot), 0, 0, 1, 2);
    // Grid rows 1 and 2 hold one directory button with its link label each, row 0 the fields and
    // row 3 the explanation. For example, which 1 registers the button under DataDir1 and the
    // label under DataDir1Link.
    for (const int which : {1, 2}) {
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("control%1").arg(which == 1 ? DataDir1 : DataDir2));
        connect(button, &QPushButton::clicked, this, [this, which] { OnDataDir(which); });
        auto* link = new QLabel;
        link->setObjectName(QStringLiteral("control%1").arg(which == 1 ? DataDir1Link : DataDir2Link));
        // The label's text is a file URL (see RefreshDataDirs), so a click opens the folder
        // through the desktop.
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        link->setWordWrap(true);
        autoLayout->addWidget(button, which, 0);
        autoLayout->addWidget(link, which, 1);
        // The casts at the next lines and in RefreshDataDirs rely on these ids holding a
        // QPushButton and a QLabel.
        m_others[which == 1 ? DataDir1 : DataDir2] = button;
        m_others[which == 1 ? DataDir1Link : DataDir2Link] = link;
    }
    auto* explanation = new QLabel(tr("数据目录1接收0.025mm单位的plt文件，数据目录2接收0.0254mm单位的plt文件；"
                                      "放入目录的文件加入列表后即从目录中删除。"));
    explanation->setObjectName(QStringLiteral("control%1").arg(Explanation));
    explanation->setWordWrap(true);
    autoLayout->addWidget(explanation, 3, 0, 1, 2);
    autoLayout->setColumnStretch(1, 1);
    m_others[Explanation] = explanation;

    // When the second directory is off, its button and link are hidden, and a core helper decides
    // whether the explanation shows.
    const bool showMil = m_settings.m_bShowMilDirSettings != 0;
    const int language = m_settings.m_nLanguage;
    static_cast<QPushButton*>(m_others[DataDir1])->setText(Q(DataDirButtonText(language, showMil)));
    // Language 0 gets the Chinese caption; any other language gets the English one.
    static_cast<QPushButton*>(m_others[DataDir2])->setText(
        language == 0 ? QStringLiteral("数据目录2(0.0254mm)") : QStringLiteral("Data Dir2(0.0254mm)"));
    m_others[DataDir2]->setVisible(showMil);
    m_others[DataDir2Link]->setVisible(showMil);
    explanation->setVisible(DataDirExplanationShown(language, showMil));

    auto* advancedButton = new QPushButton(tr("高级参数"));
    auto* restore = new QPushButton(tr("恢复默认"));
    auto* capture = new QPushButton(tr("截图保存"));
    // With autoDefault off these buttons never become the dialog's default, so pressing Enter in
    // an edit does not trigger them.
    const std::pair<int, QPushButton*> buttons[] = {{Advanced, advancedButton}, {RestoreDefaults, restore}, {Capture, capture}};
    for (const auto& [id, button] : buttons) {
        button->setObjectName(QStringLiteral("control%1").arg(id));
        button->setAutoDefault(false);
        m_others[id] = button;
    }
    connect(advancedButton, &QPushButton::clicked, this, &MachineParamsDialog::OnAdvanced);
    // ToForm first hands the form the texts as typed, so the reset starts from the current state;
    // FromForm then shows the result.
    connect(restore, &QPushButton::clicked, this, [this] {
        ToForm();
        m_form.RestoreDefaults();
        FromForm();
    });
    // The single shot is bound to this dialog, so it is dropped if the dialog is destroyed before
    // it fires.
    connect(capture, &QPushButton::clicked, this, [this] { QTimer::singleShot(kCaptureDelayMs, this, &MachineParamsDialog::OnCapture); });
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    box->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    // OK goes through the overridden accept, which can refuse and keep the dialog open. Cancel
    // closes without copying anything back to the form.
    connect(box, &QDialogButtonBox::accepted, this, &MachineParamsDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The basic box fills the left column; the advanced and automatic plot boxes stack in the
    // right column, and both columns stretch equally.
    auto* right = new QVBoxLayout;
    right->addWidget(advanced);
    right->addWidget(autoPlot);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(basic, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(advancedButton);
    bottom->addWidget(restore);
    bottom->addWidget(capture);
    bottom->addStretch(1);
    bottom->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);

    FromForm();
    UpdateEnabled();
    RefreshDataDirs();
}

// Returns a page of form rows for one group: an edit for each table field of that group, plus the
// IP edit in the advanced group only, then that group's check boxes.
QWidget* MachineParamsDialog::BuildFields(ParamGroup group)
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const int language = m_settings.m_nLanguage;
    // The edit and its caption are stored under the same id, which UpdateEnabled relies on when it
    // enables the label with its edit.
    auto addEdit = [&](int id, const char* label, const QString& tip) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("control%1").arg(id));
        // The width fits a dotted IP text in the current font plus 16 px of frame, so every field
        // has the same fixed width.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000")) + 16);
        edit->setToolTip(tip);
        // tr() looks the table's Chinese label up under this class's context, where
        // MachineParamsTexts.cpp lists it.
        auto* caption = new QLabel(tr(label));
        caption->setBuddy(edit);
        form->addRow(caption, edit);
        m_edits[id] = edit;
        m_labels[id] = caption;
    };
    for (const ParamField& f : ParamFields()) {
        if (f.group == group)
            addEdit(f.id, f.label, Q(RangeText(f.kind, f.minimum, f.maximum, language)));
    }
    // The IP field has no numeric range, so its tooltip shows the dotted pattern instead.
    if (group == ParamGroup::Advanced)
        addEdit(IpAddress, kIpAddressLabel, QStringLiteral("a.b.c.d"));
    for (const ParamCheck& c : ParamChecks()) {
        if (c.group != group)
            continue;
        auto* check = new QCheckBox(tr(c.label));
        check->setObjectName(QStringLiteral("control%1").arg(c.id));
        m_checks[c.id] = check;
        // Only the two head boxes are connected. clicked fires on user input and not on
        // setChecked, so FromForm's updates cannot re-enter this handler.
        if (c.id == HeadOne || c.id == HeadTwo) {
            const int id = c.id;
            // The box has toggled itself; the form decides what both show.
            connect(check, &QCheckBox::clicked, this, [this, id] {
                m_form.ToggleHead(id);
                FromForm();
            });
        }
        form->addRow(check);
    }
    return page;
}

// Looks in the edits, then the check boxes, then the other widgets, and returns the first match.
QWidget* MachineParamsDialog::Control(int id) const
{
    if (const auto it = m_edits.find(id); it != m_edits.end())
        return it->second;
    if (const auto it = m_checks.find(id); it != m_checks.end())
        return it->second;
    if (const auto it = m_others.find(id); it != m_others.end())
        return it->second;
    return nullptr;
}

// Overwrites every widget, so anything typed but not yet copied by ToForm is lost.
void MachineParamsDialog::FromForm()
{
    for (const auto& [id, edit] : m_edits)
        edit->setText(Q(m_form.Text(id)));
    for (const auto& [id, check] : m_checks)
        check->setChecked(m_form.Checked(id));
}

void MachineParamsDialog::ToForm()
{
    for (const auto& [id, edit] : m_edits)
        m_form.SetText(id, S(edit->text()));
    for (const auto& [id, check] : m_checks)
        m_form.SetChecked(id, check->isChecked());
}

// The online flag is read once, so every field is judged against the same state.
void MachineParamsDialog::UpdateEnabled()
{
    const bool online = m_centre.State().bOnline.load();
    for (const auto& [id, edit] : m_edits) {
        edit->setEnabled(m_form.Enabled(id, online));
        m_labels[id]->setEnabled(edit->isEnabled());
    }
    for (const auto& [id, check] : m_checks)
        check->setEnabled(m_form.Enabled(id, online));
}

// The href is a file URL and the visible text is HTML-escaped, so a path containing & or < is
// shown exactly as stored.
void MachineParamsDialog::RefreshDataDirs()
{
    const std::pair<int, const std::string*> links[] = {{DataDir1Link, &m_settings.m_strDataDirMm},
                                                        {DataDir2Link, &m_settings.m_strDataDirMil}};
    for (const auto& [id, dir] : links) {
        const QString path = Q(*dir);
        static_cast<QLabel*>(m_others[id])->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(QUrl::fromLocalFile(path).toString(), path.toHtmlEscaped()));
    }
}

// A null caption falls back to the window title; a given caption is read as UTF-8.
void MachineParamsDialog::Message(const std::string& text, const char* caption)
{
    QMessageBox::information(this, caption ? QString::fromUtf8(caption) : windowTitle(), Q(text));
}

// Cancelling the password prompt does nothing. A wrong code shows a message. A right one unlocks
// the form, and UpdateEnabled then re-evaluates which fields may be edited.
void MachineParamsDialog::OnAdvanced()
{
    PasswordDialog password(this);
    if (password.exec() != QDialog::Accepted)
        return;
    if (!m_form.Unlock(S(password.Password()))) {
        Message(WrongPasswordText(m_settings.m_nLanguage));
        return;
    }
    UpdateEnabled();
}

// An empty result means the browser was cancelled, and nothing changes.
void MachineParamsDialog::OnDataDir(int which)
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a directory"));
    if (!chosen.isEmpty())
        ChooseDataDir(which, chosen);
}

// The core judges the folder against the program's own directory. Refused only tells the user;
// AskFirst stores the folder only if the warning is confirmed with Ok. The links are refreshed in
// every case, so they always show what the settings hold.
void MachineParamsDialog::ChooseDataDir(int which, const QString& chosen)
{
    switch (CheckDataDir(S(chosen), m_settings.m_strAppDir)) {
    case DataDirVerdict::Refused:
        Message(DataDirRefusedText(which));
        break;
    case DataDirVerdict::AskFirst:
        if (QMessageBox::warning(this, QString::fromUtf8(kDataDirWarningCaption), tr(kDataDirWarningText),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            SetDataDir(m_settings, which, S(chosen));
        break;
    case DataDirVerdict::Accepted:
        SetDataDir(m_settings, which, S(chosen));
        break;
    }
    RefreshDataDirs();
}

void MachineParamsDialog::OnCapture()
{
    // The folder comes from the home path and XDG_CONFIG_HOME, and the file name from the local
    // time and language; localtime_r is the reentrant POSIX form.
    const std::string dir = CaptureDirectory(S(QDir::homePath()), S(qEnvironmentVariable("XDG_CONFIG_HOME")));
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    const QString path = Q(dir + CaptureFileName(local, m_settings.m_nLanguage));
    // The dialog's own pixels, not the screen's: a screen grab is refused or
    // black under Wayland and offscreen.
    const QImage image = grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On failure m_lastCapture keeps its previous value.
    if (!image.save(path, "JPEG", 92)) {
        Message(kCaptureFailedText, kCaptureFailedCaption);
        return;
    }
    m_lastCapture = path;
    Message(CaptureSavedText(S(path), m_settings.m_nLanguage), kCaptureSavedCaption);
}

// On a refusal the form's message is shown, the offending edit is focused and selected, and the
// dialog stays open. Otherwise any note is shown, a failure to write the settings file is
// reported, and the dialog closes regardless.
void MachineParamsDialog::accept()
{
    ToForm();
    const ParamsOkResult result = CommitParamsForm(m_form, m_centre, m_settings);
    if (result.refused) {
        QLineEdit* edit = m_edits[result.refused->id];
        QMessageBox::warning(this, windowTitle(), Q(result.refused->message));
        edit->setFocus();
        edit->selectAll();
        return;
    }
    if (!result.message.empty())
        Message(result.message);
    if (!result.settingsFile.ok)
        QMessageBox::critical(this, windowTitle(), Q(result.settingsFile.error));
    QDialog::accept();
}

} // namespace brontel::gui
