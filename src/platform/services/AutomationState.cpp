#include "platform/services/AutomationState.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace ff {

namespace {
AutomationState::Provider& Current() {
    static AutomationState::Provider provider;
    return provider;
}
} // namespace

void AutomationState::SetProvider(Provider provider) { Current() = std::move(provider); }

// The provider is the game's own code: a fault in it surfaces here rather
// than reading as a state with fields missing.
void AutomationState::Fill(nlohmann::json& out) {
    if (Current()) Current()(out);
}

} // namespace ff
