/*
 * Keeps one process-wide wanted flag and forwards its changes to a single handler, without any
 * locking.
 */
#include "platform/runtime/TextInput.h"

#include <utility>

namespace ff {

namespace {
struct State {
    bool active = false;
    std::function<void(bool)> handler;
};
State& S() {
    static State s;
    return s;
}
void Set(bool active) {
    State& s = S();
    // A second Start in a row stops here, so the handler hears only real changes.
    if (s.active == active) return;
    s.active = active;
    if (s.handler) s.handler(active);
}
} // namespace

void TextInput::Start() { Set(true); }
void TextInput::Stop() { Set(false); }
bool TextInput::IsActive() { return S().active; }

void TextInput::SetHandler(std::function<void(bool)> handler) {
    State& s = S();
    s.handler = std::move(handler);
    if (s.handler) s.handler(s.active);
}

} // namespace ff
