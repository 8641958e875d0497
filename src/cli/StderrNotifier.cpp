#include "cli/StderrNotifier.h"

#include "cli/LogText.h"

#include <cstdio>

namespace brontel::cli {

void StderrNotifier::Print(const char* kind, const std::string& text)
{
    // Texts may end in a newline of their own ("Winsock error!\n").
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // Messages name files, and a name may hold anything: one line each, always.
    line = EscapeForLog(line);
    std::lock_guard lock(m_mutex);
    std::fprintf(stderr, "brontel-cli: %s%s\n", kind, line.c_str());
    std::fflush(stderr);
}

void StderrNotifier::Information(const std::string&, const std::string& text)
{
    Print("", text);
}

void StderrNotifier::Warning(const std::string&, const std::string& text)
{
    Print("warning: ", text);
}

void StderrNotifier::Error(const std::string&, const std::string& text)
{
    Print("error: ", text);
}

bool StderrNotifier::AskOkCancel(const std::string&, const std::string& text)
{
    Print("", text + " -> OK");
    return true;
}

} // namespace brontel::cli
