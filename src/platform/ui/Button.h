#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/Graphic.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace ff {

// A tappable widget: a tap (down and up on it) calls the onClick listeners.
// Its target graphic is tinted by state: normal, pressed, disabled.
// NOTE: copying a template copies its listeners as they are; listeners that
// should reach the copy must be added to the copy.
class Button : public UiBehaviour {
    FF_COMPONENT(Button)
public:
    UiEvent<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic; // the graphic on the same object when not set
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, active and enabled, and not switched off by a canvas group.
    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    // Used by the UI system when a pointer goes down on / leaves the button.
    void SetPressed(bool pressed);
    // Calls the listeners if the button is interactable; true if it did.
    bool Click();

    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void RemapRefs(const RefRemapper& map) override { map(targetGraphic); }
    UiRole uiRole() const override { return UiRole::Widget; }

private:
    void ApplyTint();
    bool _pressed = false;
};

} // namespace ff
