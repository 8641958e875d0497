#pragma once
// The notifier the worker threads see. It forwards to the front end's
// notifier until the program starts closing; from then on it answers at once
// (a question with Cancel) and writes the message to stderr instead, so no
// worker waits on a message box while the window thread is joining it.
#include "platform/IUserNotifier.h"

#include <atomic>

namespace brontel {

class ClosingNotifier : public IUserNotifier {
public:
    ClosingNotifier(IUserNotifier& target, const std::atomic<bool>& closing) : m_target(target), m_closing(closing) {}

    void Information(const std::string& title, const std::string& text) override;
    void Warning(const std::string& title, const std::string& text) override;
    void Error(const std::string& title, const std::string& text) override;
    bool AskOkCancel(const std::string& title, const std::string& text) override;
    void Notice(const std::string& text) override;

private:
    // True (and the text written to stderr) once the program is closing.
    bool Closing(const std::string& text) const;

    IUserNotifier& m_target;
    const std::atomic<bool>& m_closing;
};

} // namespace brontel
