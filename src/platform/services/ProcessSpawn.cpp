#include "platform/services/ProcessSpawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace ff {

bool ProcessSpawn::StartDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs (its addresses open in a tab, see Device).
    (void)argv;
    return false;
#else
    if (argv.empty()) return false;
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (auto& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) return false;
    // Such helpers return quickly; reaping it leaves no zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

bool ProcessSpawn::IsOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string_view::npos) return false;
    std::string_view rest(path);
    while (true) {
        const auto colon = rest.find(':');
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
