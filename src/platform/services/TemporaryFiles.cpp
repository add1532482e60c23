/*
 * Makes uniquely named temporaries beside a target and later sweeps up those whose process is
 * gone. The two halves meet only in the file name: Create writes its pid and 64 random bits there,
 * and RemoveOrphaned reads the pid back through WriterOf to ask the system about that process. The
 * name's format and its parser therefore have to change together.
 */
#include "platform/services/TemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>

namespace ff {

namespace fs = std::filesystem;

namespace {

// Has to match what Create appends to the path, or the sweep finds nothing.
std::string Prefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

std::uint64_t RandomBits() {
    std::uint64_t bits = 0;
#ifdef __EMSCRIPTEN__
    // The browser build's C library has getentropy (the browser's own
    // random source) rather than getrandom.
    if (::getentropy(&bits, sizeof bits) == 0) return bits;
#else
    if (::getrandom(&bits, sizeof bits, 0) == ssize_t(sizeof bits)) return bits;
#endif
    // Reached only when the system call failed or filled fewer than 8 bytes.
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

bool AllOf(std::string_view text, const char* set) {
    return !text.empty() && text.find_first_not_of(set) == std::string_view::npos;
}

// The writer's pid in a temporary's name ("<pid>", or "<pid>-<hex>", either
// followed by an SQLite companion's suffix); 0 when the name is not one.
long WriterOf(std::string_view rest) {
    // "412-9f-wal" becomes "412-9f", which splits into pid 412 and hex 9f; with the suffix left
    // on, "9f-wal" would fail the hex test.
    for (const std::string_view companion : {"-journal", "-wal", "-shm"})
        if (rest.size() > companion.size() && rest.substr(rest.size() - companion.size()) == companion) {
            rest.remove_suffix(companion.size());
            break;
        }
    const auto dash = rest.find('-');
    const std::string_view pid = rest.substr(0, dash);
    // Nine digits at most, so the value fits a 32-bit pid and stol cannot overflow.
    if (!AllOf(pid, "0123456789") || pid.size() > 9) return 0;
    if (dash != std::string_view::npos && !AllOf(rest.substr(dash + 1), "0123456789abcdef")) return 0;
    return std::stol(std::string(pid));
}

} // namespace

ErrorOr<TemporaryFiles::Created> TemporaryFiles::Create(const fs::path& file, unsigned mode) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path path = file;
        path += fmt::format(".tmp-{}-{:016x}", ::getpid(), RandomBits());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
        if (fd >= 0) {
            // Exactly the mode asked for, whatever the umask, before the first byte.
            ::fchmod(fd, mode_t(mode));
            return Created{fd, std::move(path)};
        }
        // Only a name already taken is worth another try; other errors would repeat.
        if (errno != EEXIST) return Error(fmt::format("cannot create {}: {}", path.string(), std::strerror(errno)));
    }
    return Error(fmt::format("cannot create a temporary file beside {}: every name tried was taken", file.string()));
}

void TemporaryFiles::RemoveOrphaned(const fs::path& file) {
    std::error_code ec;
    const std::string prefix = Prefix(file);
    // A bare file name has an empty parent path, which cannot be listed.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = WriterOf(std::string_view(name).substr(prefix.size()));
        if (pid <= 0 || pid == long(::getpid())) continue;
        // Signal 0 delivers nothing and only tests existence. Failure with EPERM means a live
        // process of another user, so only ESRCH permits removal.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove(entry.path(), ec);
    }
}

} // namespace ff
