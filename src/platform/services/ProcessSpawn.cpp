/*
 * Starts other programs without waiting for them to end, and looks up a program name in PATH. Both
 * starters copy the arguments, spawn with this process's environment and leave the child's pid to
 * a detached thread that waits for it. A true result therefore says nothing of how the program
 * ended; only StartQuiet's callback reports that. In an Emscripten build both starters just return
 * false.
 */
#include "platform/services/ProcessSpawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace ff {

#ifdef __EMSCRIPTEN__
// A page starts no programs: its addresses open in a tab (see Device).
bool ProcessSpawn::StartDetached(const std::vector<std::string>&) { return false; }
// The callback is dropped uncalled; false is the whole answer.
bool ProcessSpawn::StartQuiet(const std::vector<std::string>&, std::function<void(bool succeeded)>) { return false; }
#else
namespace {

// posix_spawn's argument list: pointers into args, ending in a null.
std::vector<char*> ArgvPointers(std::vector<std::string>& args) {
    // These point into the strings' own buffers, so args must stay alive and unchanged until the
    // spawn call returns.
    std::vector<char*> pointers;
    for (auto& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool ProcessSpawn::StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = ArgvPointers(args);
    pid_t pid = 0;
    if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) return false;
    // Such helpers return quickly; reaping it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool ProcessSpawn::StartQuiet(const std::vector<std::string>& argv, std::function<void(bool succeeded)> ended) {
    if (argv.empty()) return false;
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = ArgvPointers(args);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // Applied in the child only: this process keeps its own stdout and stderr.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        const bool reaped = waitpid(pid, &status, 0) == pid;
        // Runs on the waiting thread, not the caller's. Only exit status 0 counts as success; a
        // child killed by a signal reports false.
        if (ended) ended(reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
    return true;
}
#endif

bool ProcessSpawn::IsOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string_view::npos) return false;
    std::string_view rest(path);
    while (true) {
        const auto colon = rest.find(':');
        // Without a colon left, npos takes the whole rest: "/usr/bin::/bin" gives "/usr/bin", an
        // empty entry that is skipped, then "/bin".
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) {
            const std::string candidate = std::string(dir) + "/" + std::string(program);
            if (access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

} // namespace ff
