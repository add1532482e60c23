#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/runtime/Ref.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace ff {

class Object;

// A value between minValue and maxValue set by dragging along the slider,
// left to right. The fill's right anchor and the handle's anchors follow the
// value.
class Slider : public UiBehaviour {
    FF_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<Object> fillRect;
    Ref<Object> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); listeners hear real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool IsInteractable() const;
    // The object whose width the handle travels along: the handle's parent,
    // else the fill's parent, else the slider itself.
    Object& dragArea() const;

    void Awake() override { UpdateVisuals(); }
    void RemapRefs(const RefRemapper& map) override {
        map(fillRect);
        map(handleRect);
    }
    UiRole uiRole() const override { return UiRole::Widget; }

private:
    float Constrain(float value) const;
    void UpdateVisuals();
    float _value = 0;
};

} // namespace ff
