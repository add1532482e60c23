#pragma once

#include "platform/runtime/LinkGuard.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace ff {

enum class PointerPhase { Down, Move, Up };

// A pointer (mouse or touch) event in drawable-area pixels, y down.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    int id = 0;
};

// A turn of a mouse wheel, or a two-finger swipe on a touchpad, over the
// pointer's position: `delta` in wheel notches (a touchpad gives fractions),
// y positive away from the player (the view moves up the list), x to the right.
struct WheelEvent {
    Vec2 position;
    Vec2 delta;
};

enum class Key { Back, Return, Backspace, Tab, Space, Up, Down, Left, Right, Shift };
inline constexpr std::size_t kKeyCount = 10;

// One press of a key, in the order presses came: a held key's repeats count
// as presses too, and `shift` says whether Shift was held at that moment
// (Shift and Tab pressed and let go within one frame is still Shift+Tab).
struct KeyPress {
    Key key = Key::Back;
    bool shift = false;
};

// Input as the game sees it, one frame at a time. Backends (and the
// automation driver) queue raw events; the scene runner moves the queue into
// the current frame at the start of each frame, so everything that reads
// input in a frame sees the same events.
class Input {
public:
    static void QueuePointer(PointerEvent e);
    static void QueueKey(Key key, bool down);
    // The system repeating a held key: a press without a release.
    static void QueueKeyRepeat(Key key);
    static void QueueText(std::string utf8);
    static void QueueWheel(WheelEvent e);

    // Called by the scene runner at the start of a frame.
    static void BeginFrame();
    static void Reset();

    static bool GetKeyDown(Key key); // went down during this frame
    static bool GetKey(Key key);     // is held
    static const std::vector<KeyPress>& keyPresses(); // this frame, in order
    static const std::vector<PointerEvent>& pointerEvents(); // this frame, in order
    static const std::vector<WheelEvent>& wheelEvents();     // this frame, in order
    static const std::string& textInput();                    // typed during this frame (UTF-8)
    static std::optional<Vec2> pointerPosition();             // last known position
    static bool pointerHeld();
};

} // namespace ff
