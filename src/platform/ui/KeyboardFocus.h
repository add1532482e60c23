#pragma once

#include "platform/ui/LinkGuard.h"

#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Ref.h"

namespace ff {

class Button;
class Object;
class Slider;
class UiLayout;

// Playing without a pointer: one control at a time holds the focus, drawn as
// a ring by whoever shows it (FocusRing). Only controls a tap could reach
// take it: active, interactable, visible and not covered by anything above
// them. Tab and Shift+Tab walk them in reading order (rows top to bottom,
// each left to right, round at the ends); an arrow moves to the nearest one
// in its direction; Enter or Space taps the focused button, and Left and
// Right move a focused slider as a drag would. When another screen or popup
// comes on top the focus moves to its main action (a FocusDefault), else its
// first control; when the focused control goes away on the same screen, the
// focus moves to the nearest one left; while the player has not moved it, it
// follows the screen's main action as that changes (a bonus offered). The
// ring shows only once a key was pressed: from the start, and again after a
// pointer went down, the first Tab or arrow only shows it, and the first
// Enter or Space taps the control it then shows.
class KeyboardFocus {
public:
    // After each layout pass: which controls can take the focus now. A
    // hidden ring skips this unless `evenHidden` (the first key after it).
    void Refresh(const UiLayout& layout, bool evenHidden = false);
    // This frame's key presses. While `inputOpen` is false (the game's input
    // gate is shut) keys still move the focus but tap and drag nothing.
    // True when a key tapped or moved something.
    bool HandleKeys(const std::vector<KeyPress>& presses, bool inputOpen);
    // A pointer went down.
    void Hide() { _shown = false; }
    // Tab, the arrows, Enter and Space: the keys the focus answers.
    static bool IsFocusKey(Key key);

    // The focused control while the ring shows; null otherwise.
    Object* target() const;
    bool shown() const { return _shown; }

private:
    struct Control {
        Ref<Object> object;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<Object> owner; // the screen or popup it belongs to
        Rect rect;         // drawable pixels
        Vec2 readingPoint; // its middle, or where it would scroll into its view
        bool clipped = false; // in a scroll view, partly out of its view
        int drawIndex = 0;
    };

    // The controls a tap could reach now, in drawing order.
    static std::vector<Control> Gather(const UiLayout& layout);
    static void SortIntoReadingOrder(std::vector<Control>& controls);
    // The focus after the controls changed: kept, moved to the nearest one
    // left, or to the main action of a screen that came on top.
    void FollowControls();
    const Control* Find(const Object* object) const;
    const Control* DefaultOf(const Object* owner) const;
    const Control* NearestTo(Vec2 point, const Object* owner) const;
    const Control* Step(int by) const;
    const Control* Toward(Key arrow) const;
    void FocusOn(const Control* control);
    void FocusByDefault(const Control* control);
    bool Activate(bool inputOpen);
    bool MoveSlider(Slider& slider, int direction, bool inputOpen);

    std::vector<Control> _controls; // reading order
    Ref<Object> _focus;
    Ref<Object> _focusOwner;
    Rect _focusRect;
    bool _focusLive = false; // _focus is among _controls
    bool _focusByDefault = false; // placed there by the screen, not moved by a key
    Ref<Object> _topOwner;
    bool _shown = false;
};

} // namespace ff
