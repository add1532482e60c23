#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Application.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusDefault.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace ff {

namespace {

// Less opaque than this, a control is not there for the eye: a screen in
// the first frame of its fade-in, a closed panel kept for later.
constexpr float kVisibleAlpha = 0.05f;
// How far inside its view a control scrolled into view stands, in pixels.
constexpr float kScrollMargin = 24;
// Each arrow press moves a slider without whole numbers by this part of its range.
constexpr float kSliderSteps = 20;

// Looked up on every laid-out object each frame: matched by type name, not
// by a cast, which costs far more across the game's libraries (no one
// derives from these widgets).
template <class T> T* LiveComponent(const Object& o) {
    for (const auto& c : o.components())
        if (c->TypeName() == T::kTypeName)
            if (auto* t = static_cast<T*>(c.get()); t->isActiveAndEnabled()) return t;
    return nullptr;
}

// The control a tap at this hit would go to: the nearest button or slider on
// the hit object or above it, none when a scroll view comes first.
const Object* ControlAt(const Object* hit) {
    for (const Object* o = hit; o; o = o->parent()) {
        if (LiveComponent<Button>(*o) || LiveComponent<Slider>(*o)) return o;
        if (LiveComponent<ScrollRect>(*o)) return nullptr;
    }
    return nullptr;
}

bool IsWithin(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The screen or popup an object belongs to: its ancestor right under a
// top-level canvas.
Object* OwnerOf(Object& control) {
    Object* o = &control;
    while (o->parent() && o->parent()->parent()) o = o->parent();
    return o;
}

ScrollRect* ScrollAround(const Object& control) {
    for (Object* o = control.parent(); o; o = o->parent())
        if (auto* s = LiveComponent<ScrollRect>(*o)) return s;
    return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

// Reachable where a tap would press it: its middle, else a point towards one
// of its corners (a badge may sit on its middle). Scrolled out of its view,
// it is reachable when the view itself is, as the focus scrolls it in.
bool TapReaches(const UiLayout& layout, const Object& control, const Rect& rect, const Rect& clip, bool clipped) {
    const float fx[] = {0.5f, 0.25f, 0.75f, 0.25f, 0.75f}, fy[] = {0.5f, 0.25f, 0.25f, 0.75f, 0.75f};
    for (int i = 0; i < 5; ++i) {
        const Vec2 p{rect.x + fx[i] * rect.w, rect.y + fy[i] * rect.h};
        if (clip.Contains(p) && ControlAt(layout.HitTest(p)) == &control) return true;
    }
    if (clipped && !clip.Contains(rect.Center()) && clip.w >= 1 && clip.h >= 1)
        if (const ScrollRect* scroll = ScrollAround(control))
            return IsWithin(layout.HitTest(clip.Center()), scroll->viewportObject());
    return false;
}

// Moves a scroll view's content so the control stands wholly in its view.
void ScrollIntoView(const Object& control, const Rect& rect) {
    ScrollRect* scroll = ScrollAround(control);
    if (!scroll) return;
    const Object* viewport = scroll->viewportObject();
    UiPlacement view;
    Affine2D inverse;
    if (!viewport ||
        !UiLayout::Locate(*viewport, Application::screenWidth, Application::screenHeight, view) ||
        !view.world.Invert(inverse))
        return;
    const Rect shown = UiLayout::BoundsOf(UiLayout::QuadOf(view));
    const auto along = [](float lo, float size, float viewLo, float viewSize) {
        if (lo < viewLo) return viewLo - lo + kScrollMargin;
        if (lo + size > viewLo + viewSize) return viewLo + viewSize - (lo + size) - kScrollMargin;
        return 0.0f;
    };
    const Vec2 pixels{along(rect.x, rect.w, shown.x, shown.w), along(rect.y, rect.h, shown.y, shown.h)};
    if (pixels.x != 0 || pixels.y != 0) scroll->ScrollBy(inverse.ApplyVector(pixels));
}

} // namespace

void KeyboardFocus::Refresh(const UiLayout& layout, bool evenHidden) {
    // Hidden, nothing shows or uses it: a player on the pointer pays
    // nothing, and the first key finds it anew.
    if (!_shown && !evenHidden) return;
    _controls = Gather(layout);
    SortIntoReadingOrder(_controls);
    FollowControls();
}

std::vector<KeyboardFocus::Control> KeyboardFocus::Gather(const UiLayout& layout) {
    const Rect screen{0, 0, float(Application::screenWidth), float(Application::screenHeight)};
    std::vector<Control> found;
    int index = 0;
    for (uint32_t n : layout.drawOrder()) {
        const UiNode& node = layout.nodes()[n];
        Object& o = *node.object;
        ++index;
        Button* button = LiveComponent<Button>(o);
        Slider* slider = button ? nullptr : LiveComponent<Slider>(o);
        if ((button && !button->IsInteractable()) || (slider && !slider->IsInteractable()) || (!button && !slider))
            continue;
        if (o.destroyPending() || node.alpha < kVisibleAlpha) continue;
        const Rect rect = UiLayout::BoundsOf(UiLayout::QuadOf(node.placement));
        const Rect clip = Intersect(layout.clips()[node.clip], screen);
        if (rect.w < 1 || rect.h < 1) continue;
        const bool clipped = node.clip != 0 && !Inside(rect, clip);
        if (!TapReaches(layout, o, rect, clip, clipped)) continue;
        // A control scrolled out of its view reads where it would come in,
        // so the list keeps its own order whichever way it is scrolled.
        const Vec2 middle = rect.Center();
        const Vec2 reading{std::clamp(middle.x, clip.x, std::max(clip.x, clip.x + clip.w)),
                           std::clamp(middle.y, clip.y, std::max(clip.y, clip.y + clip.h))};
        found.push_back({&o, button, slider, OwnerOf(o), rect, reading, clipped, index});
    }
    return found;
}

void KeyboardFocus::SortIntoReadingOrder(std::vector<Control>& controls) {
    // Rows from the top, a control joining the row of the first one whose
    // middle line it shares, each row from the left.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Control& a, const Control& b) { return a.readingPoint.y < b.readingPoint.y; });
    for (std::size_t start = 0; start < controls.size();) {
        const Control& first = controls[start];
        std::size_t end = start + 1;
        while (end < controls.size() && std::abs(controls[end].readingPoint.y - first.readingPoint.y) <
                                            std::min(first.rect.h, controls[end].rect.h) / 2)
            ++end;
        std::stable_sort(controls.begin() + long(start), controls.begin() + long(end),
                         [](const Control& a, const Control& b) { return a.readingPoint.x < b.readingPoint.x; });
        start = end;
    }
}

void KeyboardFocus::FollowControls() {
    const Object* previousTop = _topOwner.get();
    const Control* topmost = nullptr;
    for (const Control& c : _controls)
        if (!topmost || c.drawIndex > topmost->drawIndex) topmost = &c;
    _topOwner = topmost ? topmost->owner.get() : nullptr;

    if (const Control* current = Find(_focus.get())) {
        _focusLive = true;
        _focusRect = current->rect;
        _focusOwner = current->owner;
        const Control* main = DefaultOf(_topOwner.get());
        if ((_topOwner != previousTop && current->owner != _topOwner) || (_focusByDefault && main != current))
            FocusByDefault(main);
        return;
    }
    _focusLive = false;
    if (_controls.empty()) return;
    if (_focus.anchor() && _focusOwner && _focusOwner == _topOwner.get())
        FocusOn(NearestTo(_focusRect.Center(), _topOwner.get()));
    else
        FocusByDefault(DefaultOf(_topOwner.get()));
}

void KeyboardFocus::FocusByDefault(const Control* control) {
    FocusOn(control);
    _focusByDefault = true;
}

bool KeyboardFocus::IsFocusKey(Key key) {
    switch (key) {
    case Key::Tab:
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
    case Key::Return:
    case Key::Space: return true;
    default: return false;
    }
}

bool KeyboardFocus::HandleKeys(const std::vector<KeyPress>& presses, bool inputOpen) {
    bool acted = false;
    for (const KeyPress& press : presses) {
        if (!IsFocusKey(press.key)) continue;
        if (!_shown) {
            // Refreshed just before, though hidden: the ring shows where it
            // would, and Enter or Space taps that control at once.
            _shown = true;
            if (!_focusLive) FocusByDefault(DefaultOf(_topOwner.get()));
            if (press.key == Key::Return || press.key == Key::Space) acted |= Activate(inputOpen);
            continue;
        }
        const Control* current = _focusLive ? Find(_focus.get()) : nullptr;
        if (press.key != Key::Return && press.key != Key::Space) _focusByDefault = false;
        switch (press.key) {
        case Key::Tab: FocusOn(Step(press.shift ? -1 : 1)); break;
        case Key::Left:
        case Key::Right:
            if (current && current->slider) {
                acted |= MoveSlider(*current->slider, press.key == Key::Right ? 1 : -1, inputOpen);
                break;
            }
            [[fallthrough]];
        case Key::Up:
        case Key::Down: FocusOn(current ? Toward(press.key) : DefaultOf(_topOwner.get())); break;
        default: acted |= Activate(inputOpen); break;
        }
    }
    return acted;
}

Object* KeyboardFocus::target() const { return _shown && _focusLive ? _focus.get() : nullptr; }

const KeyboardFocus::Control* KeyboardFocus::Find(const Object* object) const {
    if (!object) return nullptr;
    for (const Control& c : _controls)
        if (c.object == object) return &c;
    return nullptr;
}

const KeyboardFocus::Control* KeyboardFocus::DefaultOf(const Object* owner) const {
    const Control* first = nullptr;
    for (const Control& c : _controls) {
        if (owner && c.owner != owner) continue;
        if (c.object && LiveComponent<FocusDefault>(*c.object)) return &c;
        if (!first) first = &c;
    }
    return first;
}

const KeyboardFocus::Control* KeyboardFocus::NearestTo(Vec2 point, const Object* owner) const {
    const Control* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Control& c : _controls) {
        if (owner && c.owner != owner) continue;
        const float d = (c.rect.Center() - point).Length();
        if (d < bestDistance) best = &c, bestDistance = d;
    }
    return best ? best : DefaultOf(nullptr);
}

const KeyboardFocus::Control* KeyboardFocus::Step(int by) const {
    if (_controls.empty()) return nullptr;
    const auto n = long(_controls.size());
    const Control* current = _focusLive ? Find(_focus.get()) : nullptr;
    if (!current) return by > 0 ? &_controls.front() : &_controls.back();
    const long at = current - _controls.data();
    return &_controls[std::size_t(((at + by) % n + n) % n)];
}

const KeyboardFocus::Control* KeyboardFocus::Toward(Key arrow) const {
    const Control* current = Find(_focus.get());
    if (!current) return nullptr;
    const Vec2 dir = arrow == Key::Up     ? Vec2{0, -1}
                     : arrow == Key::Down ? Vec2{0, 1}
                     : arrow == Key::Left ? Vec2{-1, 0}
                                          : Vec2{1, 0};
    const Vec2 from = current->rect.Center();
    const Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& c : _controls) {
        if (&c == current) continue;
        const Vec2 d = c.rect.Center() - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        const float aside = std::abs(d.x * dir.y - d.y * dir.x);
        // Only what lies that way: level with the control (the two overlap
        // across the direction), or more ahead than aside.
        const bool level = dir.x != 0 ? c.rect.y < current->rect.y + current->rect.h && current->rect.y < c.rect.y + c.rect.h
                                      : c.rect.x < current->rect.x + current->rect.w && current->rect.x < c.rect.x + c.rect.w;
        if (ahead < 1 || (!level && ahead < aside)) continue;
        // Straight ahead beats a little nearer but off to the side.
        const float score = ahead + 2 * aside;
        if (score < bestScore) best = &c, bestScore = score;
    }
    return best ? best : current;
}

void KeyboardFocus::FocusOn(const Control* control) {
    if (!control || !control->object) return;
    _focus = control->object;
    _focusOwner = control->owner;
    _focusRect = control->rect;
    _focusLive = true;
    if (control->clipped) ScrollIntoView(*control->object, control->rect);
}

bool KeyboardFocus::Activate(bool inputOpen) {
    const Control* current = _focusLive ? Find(_focus.get()) : nullptr;
    if (!inputOpen || !current || !current->button) return false;
    return current->button->Click();
}

bool KeyboardFocus::MoveSlider(Slider& slider, int direction, bool inputOpen) {
    if (!inputOpen || !slider.IsInteractable()) return false;
    const float step = slider.wholeNumbers ? 1.0f : (slider.maxValue - slider.minValue) / kSliderSteps;
    const float before = slider.value();
    slider.SetValue(before + float(direction) * step);
    return slider.value() != before;
}

} // namespace ff
