#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <string_view>

#include "platform/base/ErrorOr.h"

namespace ff {

// Replaces a whole file so that a reader, or a later launch after a crash or
// a kill, finds either the old contents or the new, never a part: the new
// contents go to a temporary file beside it, are flushed to the disk, and
// the temporary file is renamed over the old one.
class AtomicFile {
public:
    // On failure the old file is left as it was.
    // `mode` is the new file's permission bits, whatever the umask: by
    // default the player's alone, as everything in the data directory.
    static ErrorOr<void> Write(const std::filesystem::path& file, std::string_view contents, unsigned mode = 0600);
};

} // namespace ff
