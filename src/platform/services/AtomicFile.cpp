#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ff {

namespace {

std::string Why(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

} // namespace

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                                            unsigned mode) {
    // Named after the process, so two games on one data directory never
    // write into each other's temporary file.
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode_t(mode));
    if (fd < 0) return Why("cannot create " + temporary.string(), errno);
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
