#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>

#include "platform/base/ErrorOr.h"

namespace ff {

// The temporary files a whole-file replacement writes beside its target
// ("<file>.tmp-<pid>-<random>"), renamed over it once complete.
class TemporaryFiles {
public:
    struct Created {
        int fd = -1; // open for writing, close-on-exec
        std::filesystem::path path;
    };

    // A new, empty temporary beside `file` with exactly `mode`, whatever the
    // umask. Its name cannot be guessed ahead and it is made by this call
    // alone (never an existing file, never through a link), so nobody can
    // have put a file or a link there for the game to write through.
    // Nothing, with `why` set, when it could not be made.
    static ErrorOr<Created> Create(const std::filesystem::path& file, unsigned mode);

    // Removes the temporaries beside `file` whose writer was killed before
    // its rename, and their companions (SQLite's -journal, -wal, -shm):
    // nobody will ever finish them, and kill after kill they would pile up.
    // A living process's temporary is its own business.
    static void RemoveOrphaned(const std::filesystem::path& file);
};

} // namespace ff
