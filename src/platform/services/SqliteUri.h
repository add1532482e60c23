#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace ff {

// A "file:" name for sqlite3_open_v2 with SQLITE_OPEN_URI: every character
// of the path that could be read as an option is escaped, so only
// `options` ("mode=ro", "mode=ro&immutable=1") take effect.
std::string SqliteFileUri(const std::filesystem::path& file, std::string_view options);

} // namespace ff
