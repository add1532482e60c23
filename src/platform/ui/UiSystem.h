#pragma once

#include "platform/ui/LinkGuard.h"

#include <cstdint>
#include <string>

#include "platform/runtime/Input.h"
#include "platform/base/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/UiLayout.h"

namespace ff {

class Button;
class FocusRing;
class Object;
class ScrollRect;
class Slider;
class UiInputDispatcher;

// The UI's part of the frame. In the input slot it turns this frame's
// pointer events into taps and drags: a pointer goes down on the topmost
// hit-testable graphic, and the nearest button, slider or scroll view on that
// object or above it takes the pointer; a button fires when the pointer comes
// up on the same button; moving past a small distance over a scroll view
// drags it instead. Keys move and use the keyboard focus in the same slot,
// through the same switch as taps. In the presentation slot it lays the
// canvases out and finds what the focus can reach.
// Registers itself with the scene (and must not outlive it); the newest
// live one is Current().
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    void DispatchInput(Scene& scene) override;
    void Present(Scene& scene) override;

    // The object whose graphic is hit at a drawable pixel, laid out afresh.
    Object* HitTest(Vec2 pixel);
    // The live button a tap at the pixel would press (null when the tap
    // would reach none, or a slider or scroll view would take it first).
    Button* ButtonUnder(Vec2 pixel);
    // The object whose Button took the last completed tap; null when the
    // last tap reached no button (or the object is gone).
    Object* lastTapTarget() const { return _lastTap.get(); }
    // Its path at the time of the tap (kept when the button destroys itself).
    const std::string& lastTapPath() const { return _lastTapPath; }
    Rect ScreenRectOf(const Object& object) const;

    const UiLayout& layout() const { return _layout; }
    // This frame's layout at the given size, when laying out again could not
    // place anything differently: the scene was laid out alike in the last
    // frame, so this pass changed nothing the next would see. Null otherwise
    // (or once anything lays out again). A renderer drawing right after the
    // presentation slot can draw from it instead of laying out itself.
    const UiLayout* SettledLayout(int widthPx, int heightPx) const;
    const KeyboardFocus& focus() const { return _focus; }
    // The ring that shows the focus, laid around it after each layout.
    void SetFocusRing(FocusRing* ring);
    void ForgetFocusRing(const FocusRing* ring);

private:
    struct Press {
        int pointer = -1;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<ScrollRect> scroll;
        Vec2 start, last;
        bool dragging = false;
    };
    bool DispatcherLive();
    void Relayout();
    void OnDown(const PointerEvent& e);
    void OnMove(const PointerEvent& e);
    void OnUp(const PointerEvent& e);
    void DragSlider(Slider& slider, Vec2 pixel);
    void DragScroll(ScrollRect& scroll, Vec2 deltaPixels);
    void ScrollByWheel(const WheelEvent& wheel);
    // How far one wheel notch moves a list, in reference units.
    static constexpr float kWheelStep = 120;
    void CancelPress();

    Scene& _scene;
    UiSystem* _previous = nullptr;
    UiLayout _layout;
    UiLayout _lastFrame; // the layout the last presentation slot left
    bool _stale = true;
    bool _settled = false;
    int64_t _settledFrame = -1;
    Ref<UiInputDispatcher> _dispatcher;
    Press _press;
    Ref<Object> _lastTap;
    std::string _lastTapPath;
    KeyboardFocus _focus;
    Ref<FocusRing> _ring;
};

} // namespace ff
