/*
 * Keeps a slider's value within its range and mirrors it in the fill and handle anchors. Both
 * setters constrain the value and then update the visuals; SetValue alone notifies listeners,
 * after the visuals are current.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/runtime/Object.h"

namespace ff {

float Slider::Constrain(float value) const {
    // std::clamp needs ordered bounds, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float v = Constrain(value);
    // Compared after constraining, so dragging past an end, or a listener setting the same value
    // again, raises no further event.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Constrain(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    // A reversed range works too: from 10 to 0, t 0.25 gives 7.5.
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(object());
}

Object& Slider::dragArea() const {
    if (handleRect && handleRect->parent()) return *handleRect->parent();
    if (fillRect && fillRect->parent()) return *fillRect->parent();
    return object();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->rect.anchorMin.x = 0;
        fillRect->rect.anchorMax.x = t;
    }
    if (handleRect) handleRect->rect.anchorMin.x = handleRect->rect.anchorMax.x = t;
}

} // namespace ff
