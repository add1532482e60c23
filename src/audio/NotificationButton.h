#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The notification switch's toggle: shows the switch and flips it when tapped. It
// follows the switch only while enabled and catches up each time it is
// enabled again.
class NotificationButton : public ff::Behaviour {
    FF_COMPONENT(NotificationButton)

public:
    ff::Ref<ff::Button> btnNotification;
    ff::Ref<ff::Image> btnNotificationImage;
    std::shared_ptr<ff::Sprite> notificationOnSprite;
    std::shared_ptr<ff::Sprite> notificationOffSprite;
    ff::Ref<ff::Text> txtOnText;
    ff::Ref<ff::Text> txtOffText;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(btnNotification);
        map(btnNotificationImage);
        map(txtOnText);
        map(txtOffText);
    }

    void initNotificationStatus();
    void OnNotificationStatusChanged(bool isNotificationEnabled);
};
