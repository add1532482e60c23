#pragma once

#include "platform/services/LinkGuard.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ff {

// Which other process holds a POSIX lock on a file, so a message can name
// it. Read from the kernel's lock table (Linux's /proc/locks) rather than by
// asking on a descriptor: closing any descriptor of a file drops every lock
// this process holds on it, SQLite's own included.
class FileLocks {
public:
    struct Holder {
        int pid = 0;
        std::string name; // the program's name, empty when it cannot be read
    };

    // The first process other than this one with a lock on `file` that
    // overlaps the bytes [first, last]; nothing when there is none or the
    // table cannot be read.
    static std::optional<Holder> HolderOf(const std::filesystem::path& file, int64_t first = 0,
                                          int64_t last = INT64_MAX);
};

} // namespace ff
