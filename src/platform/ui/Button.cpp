/*
 * Gates taps on the button's state and writes the matching colour to the target graphic's
 * stateTint.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/runtime/Object.h"

namespace ff {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(object());
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed && IsInteractable();
    ApplyTint();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    _pressed = false;
    // Set directly, since ApplyTint could choose disabledColor here.
    if (targetGraphic) targetGraphic->stateTint = normalColor;
}

void Button::ApplyTint() {
    if (!targetGraphic) return;
    // Disabled is tested first because _pressed can still be true when interactable is switched
    // off mid-press.
    targetGraphic->stateTint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

} // namespace ff
