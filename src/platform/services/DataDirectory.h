#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>

namespace ff {

// Where the game keeps its files: the preferences store, the analytics event
// log, the notification schedule, the remote values file. Set by the host at
// launch (--data-dir, or SDL's preference path for "fourfold"); empty until
// then, and when no directory could be had.
class DataDirectory {
public:
    static std::filesystem::path Path();
    static void Set(std::filesystem::path path);
};

} // namespace ff
