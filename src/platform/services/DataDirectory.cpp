/*
 * Guards one process-wide path with a mutex; Path returns a copy, so a later Set cannot change
 * what a caller holds.
 */
#include "platform/services/DataDirectory.h"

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

} // namespace ff
