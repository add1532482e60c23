#include "platform/services/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ff {

ErrorOr<void> PrivateFiles::MakeDirectory(const std::filesystem::path& dir) {
    // Every directory made on the way is the player's alone too: a parent
    // others may write could have the data directory swapped under it.
    std::filesystem::path made;
    for (const auto& part : dir) {
        made /= part;
        // The root is there (a browser's file system says EINVAL, not
        // EEXIST, to making it).
        if (made == made.root_path()) continue;
        if (::mkdir(made.c_str(), kDirectoryMode) == 0) {
            // The umask may have taken bits away, even the owner's own.
            ::chmod(made.c_str(), kDirectoryMode);
            continue;
        }
        const int error = errno;
        std::error_code ec;
        if (error == EEXIST && std::filesystem::is_directory(made, ec)) continue;
        return Error("could not create " + dir.string() + ": " + std::strerror(error));
    }
    return {};
}

int PrivateFiles::Open(const std::filesystem::path& file, int flags) {
    // A link is never followed: the game writes only its own files, never
    // one a link in its directory points at. A file removed between the two
    // opens is made at the next try; a few tries, so nothing can keep this
    // looping.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // O_EXCL first tells whether the file is made here, and so whose mode counts.
        int fd = ::open(file.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        if (fd >= 0) {
            ::fchmod(fd, kFileMode);
            return fd;
        }
        if (errno != EEXIST) return -1;
        fd = ::open(file.c_str(), (flags & ~(O_EXCL | O_CREAT)) | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
    }
    return -1;
}

bool PrivateFiles::Touch(const std::filesystem::path& file) {
    const int fd = Open(file, O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace ff
