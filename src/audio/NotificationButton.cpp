/*
 * Connects a button to the notification switch. A tap toggles the state in `ProfileManager`, whose
 * change event then redraws the face while this component is enabled.
 */
#include "audio/NotificationButton.h"

#include "audio/ProfileManager.h"
#include "audio/SwitchFace.h"
#include "core/InputManager.h"

void NotificationButton::Start() {
    if (!btnNotification) return;
    // The `Ref` is tested before the input check, so a tap after the component is gone does not
    // reach `canInput`.
    btnNotification->onClick.AddListener([self = ff::Ref<NotificationButton>(this)] {
        if (self && InputManager::Instance()->canInput(0.25f, true)) ProfileManager::Instance()->ToggleNotificationStatus();
    });
}

void NotificationButton::OnEnable() {
    ProfileManager::OnNotificationStatusChangedEvent.Add(this, &NotificationButton::OnNotificationStatusChanged);
    initNotificationStatus();
}

void NotificationButton::OnDisable() {
    // Must name the same object and method as the `Add` in `OnEnable`, to undo that subscription.
    ProfileManager::OnNotificationStatusChangedEvent.Remove(this, &NotificationButton::OnNotificationStatusChanged);
}

void NotificationButton::initNotificationStatus() { OnNotificationStatusChanged(ProfileManager::Instance()->isNotificationEnabled); }

void NotificationButton::OnNotificationStatusChanged(bool isNotificationEnabled) {
    ShowSwitchFace(isNotificationEnabled, btnNotificationImage.get(), notificationOnSprite, notificationOffSprite, txtOnText.get(), txtOffText.get());
}
