#pragma once
// How the core tells the operator something. The GUI shows a message box, the
// CLI writes to stderr, tests record. Texts are UTF-8 and shown as given.
// A call blocks the calling thread until the operator has answered (Notice
// excepted); worker threads may call it (only that worker waits).
#include <string>

namespace brontel {

class IUserNotifier {
public:
    virtual ~IUserNotifier() = default;

    virtual void Information(const std::string& title, const std::string& text) = 0;
    virtual void Warning(const std::string& title, const std::string& text) = 0;
    virtual void Error(const std::string& title, const std::string& text) = 0;
    // true when the operator chose OK, false for Cancel (or closed the box).
    virtual bool AskOkCancel(const std::string& title, const std::string& text) = 0;

    // Something the operator should see without anything waiting for it (a
    // file set aside while the folders are watched): never blocks.
    virtual void Notice(const std::string& text) { Information({}, text); }
};

} // namespace brontel
