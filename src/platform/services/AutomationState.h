#pragma once

#include "platform/services/LinkGuard.h"

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace ff {

// What the automation `state` command reports about the game. The game
// registers one provider that adds its fields to the object; kept in the
// platform layer so game code can register without knowing the app.
class AutomationState {
public:
    using Provider = std::function<void(nlohmann::json&)>;

    // Replaces the provider; an empty one leaves only "cmd".
    static void SetProvider(Provider provider);
    // Adds the provider's fields (nothing when none is set). The provider
    // is the game's own code: what it throws reaches the caller.
    static void Fill(nlohmann::json& out);
};

} // namespace ff
