/*
 * Turns SDL events into entries on the Input queues, with positions in pixels measured from the
 * game area's top-left corner. The window backend passes on each event it does not handle itself,
 * and Translate sorts these by type and drops what the game has no use for. Positions depend on
 * the last SetMapping call, so it has to run again whenever the window or its drawable changes
 * size. The mouse button's held state carries over between events and decides which moves and
 * releases count.
 */
#include "platform/host/WindowInput.h"

#include "platform/runtime/Input.h"

namespace ff {

namespace {

// On false `key` is left unwritten, so a caller must not read it then.
bool MapKey(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Back; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: key = Key::Shift; return true;
    default: return false;
    }
}

bool RepeatsWhenHeld(Key key) {
    return key == Key::Tab || key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

// Finger ids are 64-bit; the mouse keeps pointer id 0.
int PointerId(SDL_FingerID finger) { return 1 + int(static_cast<uint64_t>(finger) % 1'000'000); }

} // namespace

void WindowInput::SetMapping(float pixelsPerPointX, float pixelsPerPointY, Vec2 areaOrigin, Vec2 drawableSize) {
    _scale = {pixelsPerPointX, pixelsPerPointY};
    _origin = areaOrigin;
    _drawable = drawableSize;
}

// Mouse positions come in window points. With a 600×960 window on a 1200×1920 drawable the scale
// is 2 and the area starts at x 60, so (100, 50) becomes (140, 100). Nothing is clamped: a point
// in the left bar gets a negative x.
Vec2 WindowInput::FromPoints(int x, int y) const { return Vec2(float(x) * _scale.x, float(y) * _scale.y) - _origin; }

Vec2 WindowInput::FromTouch(float x, float y) const { return Vec2(x * _drawable.x, y * _drawable.y) - _origin; }

void WindowInput::Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events too; their mouse copies are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A release whose press was never queued is dropped, so each mouse Up follows a Down.
        if (!down && !_mouseHeld) return;
        _mouseHeld = down;
        Input::QueuePointer({down ? PointerPhase::Down : PointerPhase::Up, FromPoints(e.button.x, e.button.y), 0});
        return;
    }
    case SDL_MOUSEMOTION:
        // Without the button held there is no drag, and hovering queues nothing.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseHeld) return;
        Input::QueuePointer({PointerPhase::Move, FromPoints(e.motion.x, e.motion.y), 0});
        return;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
#if SDL_VERSION_ATLEAST(2, 0, 18)
        Vec2 delta{e.wheel.preciseX, e.wheel.preciseY}; // a touchpad's fractions too
#else
        Vec2 delta{float(e.wheel.x), float(e.wheel.y)};
#endif
        // Flipped scrolling arrives with its signs reversed; negating restores the usual
        // direction.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = Vec2{-delta.x, -delta.y};
        Input::QueueWheel({FromPoints(x, y), delta});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        Input::QueuePointer({phase, FromTouch(e.tfinger.x, e.tfinger.y), PointerId(e.tfinger.fingerId)});
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key;
        if (!MapKey(e.key.keysym.sym, key)) return;
        if (e.key.repeat) {
            // Holding an arrow or Tab walks on, and holds a slider's value
            // moving; a held Enter, Space or back key acts once.
            if (RepeatsWhenHeld(key)) Input::QueueKeyRepeat(key);
            return;
        }
        Input::QueueKey(key, e.type == SDL_KEYDOWN);
        return;
    }
    // SDL sends typed text apart from the key events, and only while text input is started.
    case SDL_TEXTINPUT: Input::QueueText(e.text.text); return;
    default: return;
    }
}

} // namespace ff
