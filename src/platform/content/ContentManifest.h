#pragma once

#include "platform/content/LinkGuard.h"

#include <filesystem>
#include <string>

#include "platform/base/ErrorOr.h"

namespace ff {

// The record of content that passed the game's full check: every file under
// the folders the check reads, with its size and modification time, in
// <asset root>/content.manifest. The build writes it once the check has
// passed; a start that finds every file as recorded knows the content is the
// checked content without reading it again. Anything else (no manifest, a
// file missing, replaced, cut short or grown) means the full check runs, and
// it names the fault as it always did.
class ContentManifest {
public:
    static constexpr const char* kFileName = "content.manifest";

    // True when the manifest is there and every file it lists has the
    // recorded size and modification time.
    static bool Matches(const std::filesystem::path& root);
    // Records every regular file (links followed) under the checked folders.
    static ErrorOr<void> Write(const std::filesystem::path& root);
};

} // namespace ff
