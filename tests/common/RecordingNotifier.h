#pragma once
// An IUserNotifier for tests: remembers every message in order and answers
// questions with a preset reply.
#include "platform/IUserNotifier.h"

#include <string>
#include <vector>

namespace brontel::test {

class RecordingNotifier : public IUserNotifier {
public:
    enum class Kind { Information, Warning, Error, Question };
    struct Message {
        Kind kind;
        std::string title;
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };

    explicit RecordingNotifier(bool answer = true) : m_answer(answer) {}

    void Information(const std::string& title, const std::string& text) override
    {
        m_messages.push_back({Kind::Information, title, text});
    }
    void Warning(const std::string& title, const std::string& text) override
    {
        m_messages.push_back({Kind::Warning, title, text});
    }
    void Error(const std::string& title, const std::string& text) override
    {
        m_messages.push_back({Kind::Error, title, text});
    }
    bool AskOkCancel(const std::string& title, const std::string& text) override
    {
        m_messages.push_back({Kind::Question, title, text});
        return m_answer;
    }

    std::vector<Message> m_messages;

private:
    bool m_answer;
};

} // namespace brontel::test
