#include "centre/ClosingNotifier.h"

#include <cstdio>

namespace brontel {

bool ClosingNotifier::Closing(const std::string& text) const
{
    if (!m_closing.load())
        return false;
    std::fprintf(stderr, "brontel: %s\n", text.c_str());
    return true;
}

void ClosingNotifier::Information(const std::string& title, const std::string& text)
{
    if (!Closing(text))
        m_target.Information(title, text);
}

void ClosingNotifier::Warning(const std::string& title, const std::string& text)
{
    if (!Closing(text))
        m_target.Warning(title, text);
}

void ClosingNotifier::Error(const std::string& title, const std::string& text)
{
    if (!Closing(text))
        m_target.Error(title, text);
}

void ClosingNotifier::Notice(const std::string& text)
{
    if (!Closing(text))
        m_target.Notice(text);
}

bool ClosingNotifier::AskOkCancel(const std::string& title, const std::string& text)
{
    return !Closing(text) && m_target.AskOkCancel(title, text);
}

} // namespace brontel
