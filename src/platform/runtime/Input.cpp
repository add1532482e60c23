/*
 * Buffers raw input in one process-wide state and publishes it a frame at a time. The Queue calls
 * only append; BeginFrame turns those queues into the frame's lists and the held state that the
 * getters read. Input queued after BeginFrame therefore stays unseen until the next one.
 */
#include "platform/runtime/Input.h"

#include <array>

namespace ff {

namespace {
struct QueuedKey {
    Key key;
    bool down;
    bool repeat = false;
};
struct State {
    std::vector<PointerEvent> queuedPointers, pointers;
    std::vector<WheelEvent> queuedWheels, wheels;
    std::vector<QueuedKey> queuedKeys;
    std::string queuedText, text;
    // Indexed by Key's numeric value, so kKeyCount must exceed the last enumerator (Shift is 9,
    // the count 10).
    std::array<bool, kKeyCount> held{}, downThisFrame{};
    std::vector<KeyPress> presses;
    std::optional<Vec2> position;
    bool pointerHeld = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void Input::QueuePointer(PointerEvent e) { S().queuedPointers.push_back(e); }
void Input::QueueKey(Key key, bool down) { S().queuedKeys.push_back({key, down}); }
void Input::QueueKeyRepeat(Key key) { S().queuedKeys.push_back({key, true, true}); }
void Input::QueueText(std::string utf8) { S().queuedText += utf8; }
void Input::QueueWheel(WheelEvent e) { S().queuedWheels.push_back(e); }

void Input::BeginFrame() {
    State& s = S();
    s.pointers = std::move(s.queuedPointers);
    // A moved-from vector has unspecified contents, so clearing guarantees an empty queue.
    s.queuedPointers.clear();
    s.wheels = std::move(s.queuedWheels);
    s.queuedWheels.clear();
    s.text = std::move(s.queuedText);
    s.queuedText.clear();
    s.downThisFrame = {};
    s.presses.clear();
    const auto shift = static_cast<std::size_t>(Key::Shift);
    for (auto& k : s.queuedKeys) {
        const auto i = static_cast<std::size_t>(k.key);
        // A second down for a held key is dropped unless flagged as a repeat.
        if (k.down && (!s.held[i] || k.repeat)) {
            if (!s.held[i]) s.downThisFrame[i] = true;
            s.presses.push_back({k.key, s.held[shift]});
        }
        // Updated per event, after the press is recorded: Shift down, Tab down, Shift up in one
        // frame still gives Tab shift = true.
        s.held[i] = k.down;
    }
    s.queuedKeys.clear();
    // Without pointer events, position and held state carry over from earlier frames.
    for (auto& p : s.pointers) {
        s.position = p.position;
        if (p.phase == PointerPhase::Down) s.pointerHeld = true;
        if (p.phase == PointerPhase::Up) s.pointerHeld = false;
    }
}

void Input::Reset() { S() = State{}; }

bool Input::GetKeyDown(Key key) { return S().downThisFrame[static_cast<std::size_t>(key)]; }
bool Input::GetKey(Key key) { return S().held[static_cast<std::size_t>(key)]; }
const std::vector<KeyPress>& Input::keyPresses() { return S().presses; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointers; }
const std::vector<WheelEvent>& Input::wheelEvents() { return S().wheels; }
const std::string& Input::textInput() { return S().text; }
std::optional<Vec2> Input::pointerPosition() { return S().position; }
bool Input::pointerHeld() { return S().pointerHeld; }

} // namespace ff
