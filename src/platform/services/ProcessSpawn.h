#pragma once

#include "platform/services/LinkGuard.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

// Starting a helper program of the desktop (an address opener, a
// notification popup). The arguments go to the program as a list: no shell
// ever sees them, so nothing in them can change what runs.
class ProcessSpawn {
public:
    // Starts argv[0], looked up on PATH, and reaps it when it ends without
    // waiting for it. False when it could not be started.
    static bool StartDetached(const std::vector<std::string>& argv);
    // The same, with the program's output thrown away, and `ended` called
    // on another thread with whether it exited with status 0.
    static bool StartQuiet(const std::vector<std::string>& argv, std::function<void(bool succeeded)> ended);
    // Whether PATH holds an executable of that name.
    static bool IsOnPath(std::string_view program);
};

} // namespace ff
