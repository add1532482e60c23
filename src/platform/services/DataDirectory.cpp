/*
 * Keeps one process-wide path behind a mutex and works out a default from the environment. Default
 * neither reads nor stores the shared path, so its result has to go through Set before Path
 * returns it.
 */
#include "platform/services/DataDirectory.h"

#include "platform/base/Browser.h"
#include "platform/services/HomeDirectory.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace ff {

namespace {
std::mutex g_mutex;
std::filesystem::path g_path;
} // namespace

std::filesystem::path DataDirectory::Path() {
    std::lock_guard lock(g_mutex);
    return g_path;
}

void DataDirectory::Set(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_path = std::move(path);
}

std::filesystem::path DataDirectory::Default() {
    // The page keeps this directory on IndexedDB (tools/web/pre.js).
    if constexpr (browser::kBuild) return "/libsdl/fourfold";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "fourfold";
    const std::filesystem::path home = HomeDirectory::Path();
    // A relative home counts as none, since the result would shift with the working directory.
    if (!home.is_absolute()) return {};
    return home / ".local" / "share" / "fourfold";
}

} // namespace ff
