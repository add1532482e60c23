#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>

namespace ff {

// Where the game keeps its files: the preferences store, the analytics event
// log, the notification schedule, the remote values file. Set by the host at
// launch (--data-dir, or Default()); empty until
// then, and when no directory could be had.
class DataDirectory {
public:
    static std::filesystem::path Path();
    static void Set(std::filesystem::path path);

    // Where the saved game lives unless --data-dir says otherwise:
    // $XDG_DATA_HOME/fourfold when XDG_DATA_HOME is an absolute path (an
    // empty or relative one is ignored, as the XDG rule says), else
    // ~/.local/share/fourfold. Empty when there is no home to be had.
    // Nothing is made here.
    static std::filesystem::path Default();
};

} // namespace ff
