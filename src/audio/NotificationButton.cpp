/*
 * Ties the shared switch button to the profile's notification event, its flag and its toggle.
 */
#include "audio/NotificationButton.h"

#include "audio/ProfileManager.h"

NotificationButton::NotificationButton()
    : ProfileSwitchButton(Switch{ProfileManager::OnNotificationStatusChangedEvent, &ProfileManager::isNotificationEnabled,
                                 &ProfileManager::ToggleNotificationStatus}) {}
