/*
 * Keeps the single provider in a function-local static, so it can be registered from another
 * file's static initialiser.
 */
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

void AutomationState::Fill(nlohmann::json& out) {
    if (!Current()) return;
    // An exception from the provider ends here and does not reach the caller.
    try {
        Current()(out);
    } catch (...) {
    }
}

} // namespace ff
