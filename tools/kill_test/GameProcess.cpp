/*
 * Runs a program with its standard input and output on two pipes, so that a caller can write a
 * command line and read back an answer line. The constructor spawns the child, Send writes to one
 * pipe, and ReadLine polls the other, gathering bytes in a buffer until a whole line is there.
 * Kill only sends the signal; Wait collects the exit status and keeps it, after which Kill does
 * nothing and Wait returns the kept result.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <cstring>

extern char** environ;

namespace killtest {

GameProcess::GameProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& errorLog) {
    int toGame[2], fromGame[2];
    // Close-on-exec keeps these descriptors out of the child. A stray copy of toGame's write end
    // there would keep its input from ever reaching end of file.
    if (::pipe2(toGame, O_CLOEXEC) != 0) return;
    if (::pipe2(fromGame, O_CLOEXEC) != 0) {
        ::close(toGame[0]);
        ::close(toGame[1]);
        return;
    }
    const int log = errorLog.empty() ? -1 : ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made on 0 and 1 do not inherit close-on-exec, so they survive into the child.
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    if (log >= 0) posix_spawn_file_actions_adddup2(&actions, log, 2);

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // These point into argv's own strings, so argv must be complete by now and outlive the spawn.
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) _pid = pid;
    posix_spawn_file_actions_destroy(&actions);

    ::close(toGame[0]);
    ::close(fromGame[1]);
    if (log >= 0) ::close(log);
    _in = toGame[1];
    _out = fromGame[0];
}

GameProcess::~GameProcess() {
    if (_in >= 0) ::close(_in);
    if (_out >= 0) ::close(_out);
    if (_pid > 0 && !_status) {
        Kill();
        Wait();
    }
}

bool GameProcess::Send(const std::string& line) {
    if (_in < 0) return false;
    const std::string data = line + "\n";
    std::size_t done = 0;
    // A pipe may take only part of the data, so the rest is offered again.
    while (done < data.size()) {
        const ssize_t n = ::write(_in, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

std::optional<std::string> GameProcess::ReadLine(Clock::time_point deadline) {
    _timedOut = false;
    for (;;) {
        // Looked at before the pipe and the deadline: one read may bring several lines, and the
        // later ones are returned from here.
        if (const auto end = _buffer.find('\n'); end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        if (_out < 0) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            _timedOut = true;
            return std::nullopt;
        }
        pollfd p{_out, POLLIN, 0};
        // A deadline of max() exceeds poll's int of milliseconds; it is capped, and the loop polls
        // again.
        const int ready = ::poll(&p, 1, int(std::min<long long>(left, std::numeric_limits<int>::max())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) continue; // the deadline is checked above
        char chunk[65536];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of file or an error: _timedOut stays false, which tells the caller that this was no
        // timeout.
        if (n <= 0) {
            ::close(_out);
            _out = -1;
            return std::nullopt;
        }
        _buffer.append(chunk, std::size_t(n));
    }
}

void GameProcess::Kill() {
    // Once waited for, the pid may belong to another process, so no signal is sent.
    if (_pid > 0 && !_status) ::kill(_pid, SIGKILL);
}

int GameProcess::Wait() {
    if (_status) return *_status;
    if (_pid <= 0) return -1;
    if (_in >= 0) {
        ::close(_in);
        _in = -1;
    }
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {}
    // An exit code of 3 gives 3; an end by SIGKILL gives -9.
    _status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    return *_status;
}

} // namespace killtest
