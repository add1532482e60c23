#pragma once

#include "platform/host/LinkGuard.h"

#include <SDL.h>

#include "platform/base/Math.h"

namespace ff {

// Turns a window's SDL events into the game's input: mouse and touch as
// pointer events in game-area pixels, Escape and the Android back key as
// Key::Back, Enter, Space, Tab, Shift and the arrows as themselves, typed
// text as text. Included by platform sources only.
class WindowInput {
public:
    // Window points to drawable pixels (the high-DPI factor), where the game
    // area starts in the drawable, and the drawable's size.
    void SetMapping(float pixelsPerPointX, float pixelsPerPointY, Vec2 areaOrigin, Vec2 drawableSize);

    // Queues what the event means to the game; other events are ignored.
    void Translate(const SDL_Event& e);

private:
    Vec2 FromPoints(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;

    Vec2 _scale{1, 1};
    Vec2 _origin;
    Vec2 _drawable{1, 1};
    bool _mouseHeld = false;
};

} // namespace ff
