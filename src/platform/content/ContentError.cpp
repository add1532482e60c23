/*
 * Keeps the first content error reported in the process, guarded by one mutex. Later reports are
 * dropped until Clear, so follow-on errors cannot replace the first.
 */
#include "platform/content/ContentError.h"

#include <mutex>

namespace ff {

namespace {
std::mutex g_mutex;
std::optional<std::string> g_first;
} // namespace

void ContentError::Report(std::string line) {
    std::lock_guard lock(g_mutex);
    if (!g_first) g_first = std::move(line);
}

std::optional<std::string> ContentError::First() {
    std::lock_guard lock(g_mutex);
    return g_first;
}

void ContentError::Clear() {
    std::lock_guard lock(g_mutex);
    g_first.reset();
}

} // namespace ff
