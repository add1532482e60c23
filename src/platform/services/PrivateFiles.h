#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>

#include "platform/base/ErrorOr.h"

namespace ff {

// The player's saved game is theirs alone: the data directory the game makes
// is readable by its owner only (0700), and so is every file the game makes
// in it (0600), whatever the umask says. Files and directories that already
// exist keep the mode they have: the player may have chosen it.
class PrivateFiles {
public:
    static constexpr unsigned kDirectoryMode = 0700;
    static constexpr unsigned kFileMode = 0600;

    // Makes `dir` and any missing parents; each directory made here gets
    // kDirectoryMode. Succeeds when it exists afterwards.
    static ErrorOr<void> MakeDirectory(const std::filesystem::path& dir);

    // open(2) with O_CREAT added: a file made here gets kFileMode. A link
    // at `file` is not followed (ELOOP), dangling or not. The descriptor
    // (close-on-exec), or -1 with errno set.
    [[nodiscard]] static int Open(const std::filesystem::path& file, int flags);

    // Makes the file when it is missing, empty and with kFileMode, so that a
    // library that would make it with its own mode finds it there. False
    // with errno set when it could not be made.
    static bool Touch(const std::filesystem::path& file);
};

} // namespace ff
