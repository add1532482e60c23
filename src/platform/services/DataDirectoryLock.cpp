#include "platform/services/DataDirectoryLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/base/ErrorOr.h"
#include "platform/services/PrivateFiles.h"

namespace ff {

namespace fs = std::filesystem;

namespace {

// Quoted for a POSIX shell, so the command can be pasted whatever the name holds.
std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string UserName(uid_t uid) {
    if (const passwd* account = ::getpwuid(uid); account && account->pw_name) return account->pw_name;
    return std::to_string(uid);
}

// Why the directory is not the player's alone, with the command that
// makes it so; empty when it is.
// Fails when others could change what is in the directory.
ErrorOr<void> CheckPrivate(const fs::path& dir, const struct stat& info) {
    const std::string quoted = ShellQuoted(dir.string());
    if (info.st_uid != ::geteuid())
        return Error(fmt::format(
            "the data directory {} belongs to another user ({}), so the game does not keep your saved game there; "
            "use a directory of your own with --data-dir, or make it yours with: sudo chown {} {} && chmod 700 {}",
            dir.string(), UserName(info.st_uid), UserName(::geteuid()), quoted, quoted));
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return Error(fmt::format(
            "the data directory {} can be written by other users (its mode is {:o}), so the game does not keep "
            "your saved game there; make it yours alone with: chmod 700 {}",
            dir.string(), unsigned(info.st_mode & 07777), quoted));
    return {};
}

std::string ProgramName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

DataDirectoryLock DataDirectoryLock::Take(const fs::path& dir) {
    if (auto made = PrivateFiles::MakeDirectory(dir); made.IsError())
        return {Outcome::Unavailable, std::move(made).Error().Message()};
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0)
        return {Outcome::Unavailable, fmt::format("cannot use the data directory {}: {}", dir.string(),
                                                  std::strerror(errno))};
    if (auto mine = CheckPrivate(dir, info); mine.IsError())
        return {Outcome::NotPrivate, std::move(mine).Error().Message()};

    const fs::path file = dir / kLockFile;
    const int fd = PrivateFiles::Open(file, O_RDWR);
    if (fd < 0)
        return {Outcome::Unavailable, fmt::format("cannot open {}: {}", file.string(), std::strerror(errno))};
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) == 0) {
        // For whoever looks at the file; the lock itself is what counts.
        // Written over the last one and cut to its length: emptying the file
        // first would free its block and wait on the file system's journal
        // (milliseconds on a busy disk), where a write in place does not.
        const std::string pid = std::to_string(::getpid()) + "\n";
        struct stat held {};
        const bool noted = ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size()) &&
                           ::fstat(fd, &held) == 0 &&
                           (held.st_size == off_t(pid.size()) || ::ftruncate(fd, off_t(pid.size())) == 0);
        static_cast<void>(noted);
        return {Outcome::Held, {}, fd};
    }
    const int error = errno;
    if (error != EAGAIN && error != EACCES) {
        ::close(fd);
        return {Outcome::Unavailable, fmt::format("cannot lock {}: {}", file.string(), std::strerror(error))};
    }
    struct flock holder {};
    holder.l_type = F_WRLCK;
    holder.l_whence = SEEK_SET;
    std::string who = "another process";
    if (::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0) {
        const std::string name = ProgramName(holder.l_pid);
        who = name.empty() ? fmt::format("process {}", holder.l_pid)
                           : fmt::format("process {} ({})", holder.l_pid, name);
    }
    ::close(fd);
    return {Outcome::Taken, fmt::format("the data directory {} is in use by {}; only one copy of the game plays on "
                                        "a saved game at a time",
                                        dir.string(), who)};
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : _outcome(other._outcome), _why(std::move(other._why)), _fd(other._fd) {
    other._fd = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (_fd >= 0) ::close(_fd);
}

} // namespace ff
