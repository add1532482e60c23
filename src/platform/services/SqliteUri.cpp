/*
 * Builds an SQLite file URI from a path made absolute, escaping it byte by byte.
 */
#include "platform/services/SqliteUri.h"

#include <fmt/format.h>

#include <cctype>
#include <cstring>

namespace ff {

std::string SqliteFileUri(const std::filesystem::path& file, std::string_view options) {
    std::string uri = "file:";
    // Unsigned because isalnum is undefined for negative values; "a b?" becomes "a%20b%3F".
    for (const unsigned char ch : std::filesystem::absolute(file).string()) {
        if (std::isalnum(ch) || std::strchr("/-._~", ch))
            uri += char(ch);
        else
            uri += fmt::format("%{:02X}", ch);
    }
    return uri + "?" + std::string(options);
}

} // namespace ff
