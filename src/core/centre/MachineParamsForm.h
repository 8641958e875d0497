#pragma once
// The machine parameters dialog apart from its widgets: which control edits
// which field of the record or the settings, with which label and range;
// the head check-box rule; what is enabled offline and before the access
// code; "恢复默认"; and what OK stores. The dialog shows the texts the form
// holds and hands back what the operator typed; nothing out of range gets
// past Check, so nothing out of range reaches the plotter.
#include "machine/MachineParams.h"
#include "settings/CSettings.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brontel {

// The dialog's control ids.
namespace paramctl {
inline constexpr int HeadOne = 200, HeadTwo = 201, Bidirectional = 202, AutoClean = 203, AutoRotate = 205,
                     AutoStart = 206, ReturnXHome = 207, AddDashAtEnd = 208, Desktop = 209, AutoDelFinish = 211,
                     BackupPlt = 212;
inline constexpr int XCalib = 1101, YCalib = 1102, Head2Pos = 1103, BidirCorrection = 1104, HeadOverlap = 1105,
                     PaperLen = 1107, MachineLen = 1108, LineWidth = 1109, StartAdjust = 1110, JobGap = 1114,
                     DxfUnit = 1115, IpAddress = 1120, FeedPulses = 1130, CarriagePixels = 1131, ColumnDistance = 1132,
                     IdleTravel = 1133, JetPulses = 1134, StartSpeed = 1135, MaxSpeed = 1136, Brake = 1137;
inline constexpr int RestoreDefaults = 317, DataDir1 = 321, DataDir2 = 322, Advanced = 320, Capture = 333,
                     DataDir1Link = 162, DataDir2Link = 163, Explanation = 336;
} // namespace paramctl

enum class ParamGroup { Basic, Advanced, AutoPlot };
enum class ParamKind { Integer, Decimal };

struct ParamField {
    int id;
    const char* label;  // Chinese source text; the front end translates it
    ParamKind kind;
    double minimum;
    double maximum;
    ParamGroup group;
};
struct ParamCheck {
    int id;
    const char* label;
    ParamGroup group;
};

// In the order the dialog lays them out (and tabs through them).
std::span<const ParamField> ParamFields();
std::span<const ParamCheck> ParamChecks();
inline constexpr char kIpAddressLabel[] = "绘图仪IP(重启生效):";

class MachineParamsForm {
public:
    MachineParamsForm(const MachineParams& mp, const CSettings& settings);

    // The edit fields hold text as typed; Check judges it.
    const std::string& Text(int id) const;
    void SetText(int id, std::string text);
    bool Checked(int id) const;
    // The head boxes (200, 201) go through ToggleHead instead.
    void SetChecked(int id, bool on);
    // A head box clicked: that head flips, and if neither is left on, the
    // other comes on, so the plotter always has a head to print with.
    void ToggleHead(int id);

    // "恢复默认": only the advanced fields and the DXF unit change.
    void RestoreDefaults();

    // The advanced fields stay locked until an access code is given (any case).
    bool Unlock(std::string_view code);
    bool Unlocked() const { return m_unlocked; }
    // Offline the plotter-bound basic fields are locked too: the link-up
    // would overwrite the record under them.
    bool Enabled(int id, bool online) const;

    // The first field whose text is not a number in its range, in layout
    // order, with the refusal in `language`.
    struct Refusal {
        int id;
        std::string message;
    };
    std::optional<Refusal> Check(int language) const;

    // Only after Check found nothing: integer fields by truncation, the
    // calibrations as trunc(mm × 10).
    void Store(MachineParams& mp, CSettings& settings) const;

private:
    MachineParams m_base;
    std::map<int, std::string> m_texts;
    std::map<int, bool> m_checks;
    bool m_unlocked = false;
};

// "请输入一个 %1 至 %2 之间的整数。" and its decimal twin, in four languages.
std::string RangeText(ParamKind kind, double minimum, double maximum, int language);
std::string WrongPasswordText(int language);
// When the queue has no room for the write, the operator is told to try again.
std::string ParamsQueueFullText(int language);

// The first directory button's caption and whether the explanation next to
// the directory buttons is shown; the second button is shown only with
// ShowMilDirSettings.
std::string DataDirButtonText(int language, bool showMilDir);
bool DataDirExplanationShown(int language, bool showMilDir);

// A chosen automatic plot directory. The scan deletes every file it reads,
// so the program directory and very short paths are refused, and a
// directory that already holds files is taken only after a warning.
enum class DataDirVerdict { Refused, Accepted, AskFirst };
DataDirVerdict CheckDataDir(const std::string& chosen, const std::string& appDir);
std::string DataDirRefusedText(int which);  // which: 1 or 2
inline constexpr char kDataDirWarningCaption[] = "警告！！！";
inline constexpr char kDataDirWarningText[] =
    "当前设置的目录非空，\n如果设置成自动绘图目录，\n当前目录下的文件将被删除。\n是否继续？";
// Takes effect at once, also when the dialog is then cancelled: the scan
// uses the new directory from its next pass.
void SetDataDir(CSettings& settings, int which, const std::string& chosen);

} // namespace brontel
