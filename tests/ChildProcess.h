#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

extern char** environ;

namespace ff {

// A program started with pipes on its standard streams, for tests that run
// the built game as a user or a driving program would. Reads block until the
// child writes or closes, so no timing is involved.
class ChildProcess {
public:
    // An empty working directory keeps the test's own.
    explicit ChildProcess(std::vector<std::string> args, const std::string& workingDirectory = {}) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        _in = in[1];
        _out = out[0];
        _err = err[0];
        // A child that dies early must not kill the test with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
    }
    ~ChildProcess() {
        CloseInput();
        if (_pid > 0 && !_exit) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        for (int fd : {_out, _err})
            if (fd >= 0) close(fd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }

    void Write(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(_in, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += std::size_t(n);
        }
    }
    void CloseInput() {
        if (_in >= 0) close(_in);
        _in = -1;
    }

    // One line of standard output without its newline; nothing at the end.
    std::optional<std::string> ReadLine() {
        for (;;) {
            const auto nl = _outBuffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = _outBuffer.substr(0, nl);
                _outBuffer.erase(0, nl + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) {
                if (_outBuffer.empty()) return std::nullopt;
                return std::exchange(_outBuffer, {});
            }
            _outBuffer.append(chunk, std::size_t(n));
        }
    }

    // Closes standard input, reads both outputs to their end and waits.
    int Finish(std::string* out = nullptr, std::string* err = nullptr) {
        CloseInput();
        std::string rest = std::exchange(_outBuffer, {}), errors;
        DrainBoth(rest, errors);
        if (out) *out = rest;
        if (err) *err = errors;
        int status = 0;
        if (_pid > 0) waitpid(_pid, &status, 0);
        _exit = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    void DrainBoth(std::string& out, std::string& err) {
        // Read whichever pipe has data so a chatty child never stalls on a full pipe.
        bool outOpen = _out >= 0, errOpen = _err >= 0;
        char chunk[4096];
        while (outOpen || errOpen) {
            fd_set fds;
            FD_ZERO(&fds);
            if (outOpen) FD_SET(_out, &fds);
            if (errOpen) FD_SET(_err, &fds);
            if (select(std::max(_out, _err) + 1, &fds, nullptr, nullptr, nullptr) < 0) return;
            for (auto [fd, open, sink] : {std::tuple{_out, &outOpen, &out}, std::tuple{_err, &errOpen, &err}}) {
                if (!*open || !FD_ISSET(fd, &fds)) continue;
                const ssize_t n = read(fd, chunk, sizeof chunk);
                if (n <= 0)
                    *open = false;
                else
                    sink->append(chunk, std::size_t(n));
            }
        }
    }

    pid_t _pid = -1;
    int _in = -1, _out = -1, _err = -1;
    std::string _outBuffer;
    bool _exit = false;
};

} // namespace ff
