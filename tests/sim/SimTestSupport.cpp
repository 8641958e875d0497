/*
 * Supplies the simulator tests with their inputs and a running simulator. It turns the program's
 * requests into the simulator's parsed frames and builds run-length-coded band streams by hand. It
 * also makes and removes a temporary directory, reads a file as text, and spawns a program with
 * its output captured and a time-out. InProcessSim builds the parameter store, the job recorder,
 * the model and the server in that order, each using the one before. Its server thread starts only
 * after Listen has succeeded and the model is powered on, and its destructor stops the server
 * before joining that thread.
 */
#include "SimTestSupport.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

// posix_spawn is handed this process's own environment for the child.
extern char** environ;

namespace brontel::test {

// Anything but a Complete parse throws, including NeedMore for a short frame, so a test fails at
// once when the two sides disagree on a frame.
sim::wire::Frame SimFrame(const PlotterRequest& request)
{
    const auto frame = request.Frame();
    sim::wire::Frame out;
    if (sim::wire::ParseFrame(frame.View(), out) != sim::wire::FrameParse::Complete)
        throw std::runtime_error("the simulator does not read the program's frame");
    return out;
}

// Words are written low byte first, and a zero run becomes the word 0 followed by its count; for
// example {0,0,0,5} gives 00 00 03 00 05 00.
std::vector<uint8_t> CompressWords(const std::vector<uint16_t>& words)
{
    std::vector<uint8_t> out;
    auto put = [&out](uint16_t w) {
        out.push_back(static_cast<uint8_t>(w));
        out.push_back(static_cast<uint8_t>(w >> 8));
    };
    uint32_t zeros = 0;
    for (uint16_t w : words) {
        if (w == 0) {
            // A pair is flushed at exactly 65000, so a run of 130000 becomes two pairs, and an
            // exact 65000 leaves `zeros` at 0 with no empty pair after it.
            if (++zeros == 65000) {
                put(0);
                put(65000);
                zeros = 0;
            }
            continue;
        }
        if (zeros > 0) {
            put(0);
            put(static_cast<uint16_t>(zeros));
            zeros = 0;
        }
        put(w);
    }
    // A run of zeros at the very end would otherwise be lost.
    if (zeros > 0) {
        put(0);
        put(static_cast<uint16_t>(zeros));
    }
    return out;
}

// Index i counts back from the last word, so the final word is 0x0101. With rows 10 and inked 500
// there are 880 words, and the 380 leading zeros become one 4-byte pair, giving 4 + 1000 = 1004
// bytes. `inked` must not exceed the word count.
std::vector<uint8_t> BandWithInk(int32_t rows, int inked)
{
    std::vector<uint16_t> words(static_cast<size_t>(rows + 30) * 22, 0);
    for (int i = 0; i < inked; ++i)
        words[words.size() - 1 - static_cast<size_t>(i)] = static_cast<uint16_t>(0x0101 + i);
    return CompressWords(words);
}

TempDir::TempDir()
{
    // mkdtemp replaces the XXXXXX in place, writing into the string's own buffer.
    std::string tmpl = (std::filesystem::temp_directory_path() / "brontel-sim-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// A file that cannot be opened yields an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `argv` is taken by value, so its strings are mutable and live until the spawn is done. args[0]
// is used as a path, not searched for. The child is polled every 10 ms until the deadline.
int RunProgram(std::vector<std::string> argv, const std::string& outFile, std::chrono::milliseconds timeout)
{
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opening the file onto fd 1 comes first, and then fd 2 is duplicated from it, so both streams
    // append to the same file.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid)
            return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

sim::SimTiming InProcessSim::FastTiming()
{
    sim::SimTiming t;
    t.init = std::chrono::milliseconds(0);
    t.process = std::chrono::milliseconds(5);
    t.pass = std::chrono::milliseconds(5);
    t.finish = std::chrono::milliseconds(5);
    t.clean = std::chrono::milliseconds(20);
    t.error = std::chrono::milliseconds(20);
    return t;
}

InProcessSim::InProcessSim(const std::string& outDir, sim::SimTiming timing, sim::BandFaults bandFaults,
                           sim::LinkFaults linkFaults)
{
    const uint32_t loopback = 0x0100007F;
    m_params = std::make_unique<sim::ParamStore>(outDir);
    m_recorder = std::make_unique<sim::JobRecorder>(outDir, nullptr);
    // Parameter writes reach the store through this callback; `m_params` is declared before
    // `m_model`, so it is destroyed after the model and outlives the callback.
    m_model = std::make_unique<sim::PlotterModel>(m_params->Load(loopback), loopback, timing, bandFaults, *m_recorder,
                                                  [this](const sim::wire::ParamRecord& r) { return m_params->Save(r); });
    m_server = std::make_unique<sim::SimServer>(*m_model, linkFaults, nullptr);
    std::string error;
    // Port 0 lets the system pick a free port, which Port() then reports. A throw here happens
    // before the thread exists.
    if (!m_server->Listen("127.0.0.1", 0, error))
        throw std::runtime_error(error);
    m_model->PowerOn(sim::PlotterModel::Clock::now());
    // Bounded even if a test forgets to stop it.
    m_thread = std::thread([this] { m_server->Run(sim::PlotterModel::Clock::now() + std::chrono::seconds(60)); });
}

InProcessSim::~InProcessSim()
{
    // Stop comes first so that Run can return, and join need not wait for the 60-second deadline.
    m_server->Stop();
    m_thread.join();
}

} // namespace brontel::test
