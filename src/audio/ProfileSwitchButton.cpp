/*
 * Runs a switch button from the Switch its subclass supplies: a tap flips the profile's value, and
 * the change event brings the new state back to the widgets.
 */
#include "audio/ProfileSwitchButton.h"

#include "audio/ProfileManager.h"
#include "core/InputManager.h"

void ProfileSwitchButton::Start() {
    if (!button) return;
    button->onClick.AddListener([self = ff::Ref<ProfileSwitchButton>(this)] {
        // A tap let through closes the gate for 0.25 seconds, so a double tap cannot flip the
        // switch straight back.
        if (self && InputManager::Instance()->canInput(0.25f, true)) (ProfileManager::Instance()->*self->_switch.toggle)();
    });
}

void ProfileSwitchButton::OnEnable() {
    _switch.changed.Add(this, &ProfileSwitchButton::OnStatusChanged);
    OnStatusChanged(ProfileManager::Instance()->*_switch.enabled);
}

void ProfileSwitchButton::OnDisable() { _switch.changed.Remove(this, &ProfileSwitchButton::OnStatusChanged); }

// The on or off picture and only the matching label; missing widgets are skipped.
void ProfileSwitchButton::OnStatusChanged(bool enabled) {
    if (image) image->sprite = enabled ? onSprite : offSprite;
    if (txtOnText) txtOnText->object().SetActive(enabled);
    if (txtOffText) txtOffText->object().SetActive(!enabled);
}
