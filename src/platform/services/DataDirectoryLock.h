#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <string>

namespace ff {

// One process at a time plays on a data directory: two copies of the game
// on one saved game would each write over what the other saved. The lock
// is an advisory lock on the file "lock" in the directory, held for the
// life of the process (the kernel lets it go however the process ends).
//
// Taking it first checks that the directory is the player's own: made by
// the game (0700, parents too) or owned by this user and writable by
// nobody else. In a directory others may write, anyone could put links
// there for the game to write through, or swap its files.
class DataDirectoryLock {
public:
    enum class Outcome {
        Held,          // this process holds the directory
        Taken,         // another process holds it; why() names it
        NotPrivate,    // another user's, or writable by others; why() says how to mend it
        Unavailable,   // it could not be made or locked; the game runs without keeping anything there
    };

    // Makes `dir` when missing, checks it and takes its lock.
    static DataDirectoryLock Take(const std::filesystem::path& dir);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&&) = delete;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

    Outcome outcome() const { return _outcome; }
    // One line for the player, without the program's name; empty when held.
    const std::string& why() const { return _why; }

    static constexpr const char* kLockFile = "lock";

private:
    DataDirectoryLock(Outcome outcome, std::string why, int fd = -1)
        : _outcome(outcome), _why(std::move(why)), _fd(fd) {}

    Outcome _outcome;
    std::string _why;
    int _fd = -1;
};

} // namespace ff
