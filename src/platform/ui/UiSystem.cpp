#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/runtime/Input.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiInputDispatcher.h"

namespace ff {

namespace {

// Each system remembers the one it replaced, so destroying the newest hands Current() back to its
// predecessor.
UiSystem* g_current = nullptr;

template <class T> T* LiveComponent(const Object& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// The nearest live button on the object or above it, unless a slider or a
// scroll view comes first.
Button* ButtonAt(Object* hit) {
    for (Object* o = hit; o; o = o->parent()) {
        // The button test comes first, so an object carrying both a button and a slider counts as
        // a button.
        if (auto* b = LiveComponent<Button>(*o)) return b;
        if (LiveComponent<Slider>(*o) || LiveComponent<ScrollRect>(*o)) return nullptr;
    }
    return nullptr;
}

float DragThresholdPixels() {
    // One percent of the shorter side, but at least 4 pixels: 1080 x 1920 gives 10.8, while 320 x
    // 480 gives 3.2 and is raised to 4.
    return std::max(4.0f, 0.01f * float(std::min(Application::screenWidth, Application::screenHeight)));
}

} // namespace

UiSystem::UiSystem(Scene& scene) : _scene(scene), _previous(g_current) {
    g_current = this;
    scene.AddSystem(this);
}

UiSystem::~UiSystem() {
    _scene.RemoveSystem(this);
    if (g_current == this) g_current = _previous;
}

UiSystem* UiSystem::Current() {
    return g_current;
}

void UiSystem::Relayout() {
    _layout.Build(_scene, Application::screenWidth, Application::screenHeight);
    _stale = false;
    _settled = false;
}

void UiSystem::Present(Scene&) {
    Relayout();
    _focus.Refresh(_layout);
    // The ring is drawn where the focus is in this very frame.
    if (_ring && _ring->isActiveAndEnabled() && _ring->Place(_focus.target())) Relayout();
    // Laying out writes what layout groups and size fitters decide; a pass
    // that places everything as the last frame's did found nothing to change.
    _settled = _layout.SamePlacements(_lastFrame);
    _settledFrame = Time::frameCount;
    _lastFrame = _layout;
}

const UiLayout* UiSystem::SettledLayout(int widthPx, int heightPx) const {
    if (!_settled || _settledFrame != Time::frameCount) return nullptr;
    if (widthPx != Application::screenWidth || heightPx != Application::screenHeight) return nullptr;
    return &_layout;
}

Object* UiSystem::HitTest(Vec2 pixel) {
    Relayout();
    return _layout.HitTest(pixel);
}

Button* UiSystem::ButtonUnder(Vec2 pixel) {
    return ButtonAt(HitTest(pixel));
}

void UiSystem::SetFocusRing(FocusRing* ring) { _ring = ring; }

void UiSystem::ForgetFocusRing(const FocusRing* ring) {
    // The comparison keeps a ring that has already been replaced from clearing its successor.
    if (_ring == ring) _ring.reset();
}

Rect UiSystem::ScreenRectOf(const Object& object) const {
    return ff::ScreenRectOf(object);
}

bool UiSystem::DispatcherLive() {
    if (!_dispatcher || _dispatcher->object().destroyPending()) {
        // Look-ups still find a dispatcher on its way out until the frame
        // ends; it takes no more taps, so look past it (and past anything
        // below an object on its way out).
        _dispatcher = nullptr;
        _scene.Walk([&](Object& o) {
            if (_dispatcher || o.destroyPending() || !o.activeInHierarchy()) return false;
            _dispatcher = o.GetComponent<UiInputDispatcher>();
            return !_dispatcher;
        });
    }
    // A disabled dispatcher stays cached and only answers false, so enabling it again restores
    // input without a new search.
    return _dispatcher && _dispatcher->isActiveAndEnabled();
}

void UiSystem::DispatchInput(Scene&) {
    const auto& events = Input::pointerEvents();
    for (const PointerEvent& e : events)
        if (e.phase == PointerPhase::Down) _focus.Hide();
    if (!Input::keyPresses().empty()) {
        // The first key after the ring was hidden finds the controls anew.
        const auto& keys = Input::keyPresses();
        if (!_focus.shown() &&
            std::any_of(keys.begin(), keys.end(), [](const KeyPress& k) { return KeyboardFocus::IsFocusKey(k.key); })) {
            Relayout();
            _focus.Refresh(_layout, true);
        }
        if (_focus.HandleKeys(Input::keyPresses(), DispatcherLive())) _stale = true;
    }
    if (!Input::wheelEvents().empty() && DispatcherLive()) {
        for (const WheelEvent& w : Input::wheelEvents()) {
            Relayout();
            ScrollByWheel(w);
        }
        _stale = true;
    }
    if (events.empty()) return;
    if (!DispatcherLive()) {
        CancelPress();
        return;
    }
    _stale = true;
    for (const PointerEvent& e : events) {
        if (_stale) Relayout();
        switch (e.phase) {
        case PointerPhase::Down:
            OnDown(e);
            break;
        case PointerPhase::Move:
            OnMove(e);
            break;
        case PointerPhase::Up:
            OnUp(e);
            break;
        }
    }
}

void UiSystem::OnDown(const PointerEvent& e) {
    // A pointer of -1 means no press. The same id going down twice gets through and starts over.
    if (_press.pointer != -1 && _press.pointer != e.id) return; // one pointer at a time
    CancelPress();
    _lastTap.reset();
    _lastTapPath.clear();
    _press.pointer = e.id;
    _press.start = _press.last = e.position;
    Object* hit = _layout.HitTest(e.position);
    // The walk goes on past a button to find a scroll view above it, so a drag that begins on a
    // button can still scroll. A slider counts only if no button was found first, and it ends the
    // walk.
    for (Object* o = hit; o; o = o->parent()) {
        if (!_press.button) {
            if (auto* b = LiveComponent<Button>(*o)) {
                _press.button = b;
                continue;
            }
            if (auto* s = LiveComponent<Slider>(*o)) {
                _press.slider = s;
                break;
            }
        }
        if (auto* s = LiveComponent<ScrollRect>(*o)) {
            _press.scroll = s;
            break;
        }
    }
    if (_press.button) _press.button->SetPressed(true);
    if (_press.slider) DragSlider(*_press.slider, e.position);
}

void UiSystem::OnMove(const PointerEvent& e) {
    if (e.id != _press.pointer) return;
    if (_press.slider) {
        DragSlider(*_press.slider, e.position);
    } else if (_press.scroll) {
        // Distance is measured from the start, and the first scroll covers all of it. With a
        // threshold of 10.8, moving 4 pixels does nothing, reaching 12 scrolls by 12, and going on
        // to 15 scrolls by 3.
        if (!_press.dragging && (e.position - _press.start).Length() >= DragThresholdPixels()) {
            // A drag over a scroll view is a scroll, not a tap on what it holds.
            _press.dragging = true;
            if (_press.button) _press.button->SetPressed(false);
            _press.button.reset();
            DragScroll(*_press.scroll, e.position - _press.start);
        } else if (_press.dragging) {
            DragScroll(*_press.scroll, e.position - _press.last);
        }
    }
    _press.last = e.position;
}

void UiSystem::OnUp(const PointerEvent& e) {
    if (e.id != _press.pointer) return;
    Button* pressed = _press.button.get();
    // Cleared before the click, so listeners run with no press in progress.
    _press = {};
    if (!pressed) return;
    pressed->SetPressed(false);
    if (ButtonAt(_layout.HitTest(e.position)) != pressed) return;
    Object& target = pressed->object();
    // Copied before the click, because a listener may destroy the object.
    const std::string path = target.path();
    if (!pressed->Click()) return;
    _lastTap = &target;
    _lastTapPath = path;
    _stale = true;
}

void UiSystem::DragSlider(Slider& slider, Vec2 pixel) {
    if (!slider.IsInteractable()) return;
    UiPlacement area;
    Affine2D inverse;
    if (!UiLayout::Locate(slider.dragArea(), Application::screenWidth, Application::screenHeight, area) ||
        !area.world.Invert(inverse) || area.local.w <= 0)
        return;
    const Vec2 p = inverse.Apply(pixel);
    // With an area starting at -100 and 200 wide, a pointer at 50 gives 0.75. A pointer left of
    // the area gives a negative value, which is passed on unclamped.
    slider.SetNormalizedValue((p.x - area.local.x) / area.local.w);
    _stale = true;
}

void UiSystem::ScrollByWheel(const WheelEvent& w) {
    // The nearest scroll view under the pointer takes the wheel.
    for (Object* o = _layout.HitTest(w.position); o; o = o->parent())
        if (auto* s = LiveComponent<ScrollRect>(*o)) {
            // Turning the wheel towards the player shows what comes later:
            // the content moves up (its y grows upwards), as under a drag.
            s->ScrollBy({-w.delta.x * kWheelStep, -w.delta.y * kWheelStep});
            _stale = true;
            return;
        }
}

void UiSystem::DragScroll(ScrollRect& scroll, Vec2 deltaPixels) {
    UiPlacement view;
    Affine2D inverse;
    if (!UiLayout::Locate(*scroll.viewportObject(), Application::screenWidth, Application::screenHeight,
                          view) ||
        !view.world.Invert(inverse))
        return;
    // Pixels become viewport units here: at a scale of 2, a drag of 12 pixels scrolls by 6.
    scroll.ScrollBy(inverse.ApplyVector(deltaPixels));
    _stale = true;
}

void UiSystem::CancelPress() {
    if (_press.button) _press.button->SetPressed(false);
    _press = {};
}

} // namespace ff
