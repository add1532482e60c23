/*
 * Writes the contents to a temporary file, flushes it and renames it over the target, removing the
 * temporary file when one of these steps fails.
 */
#include "platform/services/AtomicFile.h"

#include "platform/services/TemporaryFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ff {

namespace {

Error Why(const std::string& what, int error) {
    return Error(what + ": " + std::strerror(error));
}

} // namespace

ErrorOr<void> AtomicFile::Write(const std::filesystem::path& file, std::string_view contents, unsigned mode) {
    TemporaryFiles::RemoveOrphaned(file);
    FF_TRY_ASSIGN(const TemporaryFiles::Created created, TemporaryFiles::Create(file, mode));
    const int fd = created.fd;
    const std::filesystem::path& temporary = created.path;
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // One call may take only part: of 10000 bytes, 4096 written leaves 5904 for the next
        // round.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A result of zero sets no errno, so EIO stands in. The code is saved first because
            // close and unlink may overwrite it.
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporary.c_str());
            return Why("cannot write " + temporary.string(), error);
        }
        data += written;
        left -= std::size_t(written);
    }
    // Must precede the rename, or a crash could leave the name on unwritten data.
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
    return {};
}

} // namespace ff
