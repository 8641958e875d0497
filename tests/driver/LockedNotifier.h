#pragma once
// An IUserNotifier for threads: records every message under a lock (worker
// threads report too) and answers questions with OK.
#include "platform/IUserNotifier.h"

#include <mutex>
#include <string>
#include <vector>

namespace brontel::test {

class LockedNotifier : public IUserNotifier {
public:
    void Information(const std::string&, const std::string& text) override { Add("information: " + text); }
    void Warning(const std::string&, const std::string& text) override { Add("warning: " + text); }
    void Error(const std::string&, const std::string& text) override { Add("error: " + text); }
    bool AskOkCancel(const std::string&, const std::string& text) override
    {
        Add("question: " + text);
        return true;
    }

    std::vector<std::string> Messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    void Add(std::string message)
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
};

} // namespace brontel::test
