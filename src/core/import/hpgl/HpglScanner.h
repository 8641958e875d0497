#pragma once
// The byte-level HP-GL scanner: splits the input into commands (a
// two-letter name with numeric parameters, or label text) and hands each
// complete command to a sink. It is fed in chunks and keeps its state
// between them, so a number, an escape sequence or a label cut by a chunk
// boundary reads exactly as if the input were one piece.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brontel {

constexpr uint16_t HpglName(char a, char b)
{
    return static_cast<uint16_t>((static_cast<uint8_t>(a) << 8) | static_cast<uint8_t>(b));
}

struct HpglCommand {
    uint16_t name;                   // two upper-case letters, see HpglName
    std::span<const double> params;  // numeric parameters in file order
    std::string_view label;          // LB only: the collected text
};

class IHpglCommandSink {
public:
    virtual void Execute(const HpglCommand& cmd) = 0;

protected:
    ~IHpglCommandSink() = default;
};

class HpglScanner {
public:
    static constexpr size_t kChunkSize = 1000;
    static constexpr uint8_t kDefaultTerminator = 3;  // ETX

    explicit HpglScanner(IHpglCommandSink& sink) : m_sink(sink) {}

    // Back to reading a name, label terminator ETX not printed, nothing pending.
    void Reset();
    // Scans the next piece of input. False when a number followed DF: the
    // scan stops there and nothing further may be fed.
    bool Feed(const uint8_t* data, size_t size);
    // End of input: completes a pending number and executes a command whose
    // name is complete and that has not been executed yet.
    void Finish();

    uint8_t LabelTerminator() const { return m_byTerminator; }
    // 1: the terminator is not part of the text; 0: it is printed as the last character.
    uint8_t LabelMode() const { return m_byLabelMode; }

private:
    enum class State : uint8_t {
        Name,       // no letter held
        NameOne,    // first letter held
        Numeric,    // inside a command with numeric parameters
        NoParam,    // DF
        Escape,     // skipping the 4 bytes after ESC
        Label,      // LB text
        LabelEnd,   // after the terminator: an 'L' may continue the label
        LabelEndL,  // after the terminator and 'L': a 'B' continues the label
        DtFirst,    // DT: the new terminator comes next
        DtTerm,     // DT: after the terminator, a comma may follow
        DtComma,    // DT: after the comma, the mode digit may follow
        Stopped,    // a number followed DF
    };

    void EnterCommand(uint16_t name);
    void ExecuteCommand();
    void FinishLabel(bool terminatorSeen);
    size_t ScanNumeric(const uint8_t* p, size_t i, size_t n);
    size_t ContinueToken(const uint8_t* p, size_t n);
    size_t ScanLabel(const uint8_t* p, size_t i, size_t n);

    IHpglCommandSink& m_sink;
    State m_state = State::Name;
    uint16_t m_name = 0;
    uint8_t m_held = 0;  // the first letter of a name
    uint8_t m_byTerminator = kDefaultTerminator;
    uint8_t m_byLabelMode = 1;
    bool m_bInToken = false;  // a number token reached the end of the last chunk
    size_t m_escapeLeft = 0;
    std::vector<double> m_params;
    std::string m_token;  // the part of a number token seen so far
    std::string m_label;  // grows past 512 bytes: long labels are drawn whole
};

} // namespace brontel
