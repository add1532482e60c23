#pragma once

#include "platform/runtime/LinkGuard.h"

#include <functional>

namespace ff {

// Whether the game wants typed text (a name field, a riddle answer). The
// window backend turns the system's text input on only while it is wanted,
// so the on-screen keyboard or composition window stays away otherwise.
class TextInput {
public:
    static void Start();
    static void Stop();
    static bool IsActive();

    // The backend's switch, called on every change (and once when set).
    static void SetHandler(std::function<void(bool active)> handler);
};

} // namespace ff
