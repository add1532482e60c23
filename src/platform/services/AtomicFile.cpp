#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ff {

namespace {

std::string Why(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// A temporary beside `file` whose writer was killed before its rename is
// never finished by anyone: removed, so they do not pile up kill after kill.
// A living process's temporary is its own business.
void RemoveOrphanedTemporaries(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".tmp-";
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '\0' || pid == long(getpid())) continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                                            unsigned mode) {
    // Named after the process, so two games on one data directory never
    // write into each other's temporary file.
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    RemoveOrphanedTemporaries(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode_t(mode));
    if (fd < 0) return Why("cannot create " + temporary.string(), errno);
    // Exactly the mode asked for, whatever the umask, before the first byte:
    // the rename keeps it.
    ::fchmod(fd, mode_t(mode));
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporary.c_str());
            return Why("cannot write " + temporary.string(), error);
        }
        data += written;
        left -= std::size_t(written);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return Why("cannot flush " + temporary.string(), error);
    }
    ::close(fd);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Why("cannot replace " + file.string(), error);
    }
    return std::nullopt;
}

} // namespace ff
