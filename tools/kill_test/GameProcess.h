#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace killtest {

using Clock = std::chrono::steady_clock;

// One run of the game driven through its standard input, one command at a
// time: the answer to each line is read before the next is chosen.
class GameProcess {
public:
    // Starts `program` (a bare name is looked up on PATH) with `args`; its
    // stderr is appended to `errorLog`, or is the caller's when that is empty.
    GameProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::filesystem::path& errorLog);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return _pid > 0; }

    // Sends one command line; false once the game no longer reads.
    bool Send(const std::string& line);
    // The next line of output, or nothing when the game ended or `deadline`
    // passed first (timedOut() tells which). Clock::time_point::max() waits
    // as long as the game takes.
    std::optional<std::string> ReadLine(Clock::time_point deadline);
    bool timedOut() const { return _timedOut; }

    void Kill();
    // Waits for the end; the exit code, or -signal when a signal ended it.
    int Wait();

private:
    int _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
    bool _timedOut = false;
    std::optional<int> _status;
};

} // namespace killtest
