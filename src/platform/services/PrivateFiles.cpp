#include "platform/services/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ff {

std::optional<std::string> PrivateFiles::MakeDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), kDirectoryMode) == 0) {
        // The umask may have taken bits away, even the owner's own.
        ::chmod(dir.c_str(), kDirectoryMode);
        return std::nullopt;
    }
    const int error = errno;
    if (error == EEXIST && std::filesystem::is_directory(dir, ec)) return std::nullopt;
    return "could not create " + dir.string() + ": " + std::strerror(error);
}

int PrivateFiles::Open(const std::filesystem::path& file, int flags) {
    // O_EXCL first tells whether the file is made here, and so whose mode counts.
    int fd = ::open(file.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd >= 0) {
        ::fchmod(fd, kFileMode);
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(file.c_str(), (flags & ~O_EXCL) | O_CLOEXEC);
    // Removed in between: it is made here after all.
    if (fd < 0 && errno == ENOENT) return Open(file, flags);
    return fd;
}

bool PrivateFiles::Touch(const std::filesystem::path& file) {
    const int fd = Open(file, O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace ff
