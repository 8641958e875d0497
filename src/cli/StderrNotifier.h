#pragma once
// The core's messages in a program without a window: one line each on
// stderr. Nobody is there to answer a question, so a question is printed
// with the answer the program takes: OK. The only question the headless
// commands meet is the close confirmation while a plot runs, and they close
// only when told to (a signal, or the end of their jobs).
#include "platform/IUserNotifier.h"

#include <mutex>

namespace brontel::cli {

class StderrNotifier : public IUserNotifier {
public:
    void Information(const std::string& title, const std::string& text) override;
    void Warning(const std::string& title, const std::string& text) override;
    void Error(const std::string& title, const std::string& text) override;
    bool AskOkCancel(const std::string& title, const std::string& text) override;

private:
    void Print(const char* kind, const std::string& text);

    std::mutex m_mutex;  // worker threads report too: one whole line at a time
};

} // namespace brontel::cli
