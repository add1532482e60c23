#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The sound switch's toggle: shows the switch and flips it when tapped. It
// follows the switch only while enabled and catches up each time it is
// enabled again.
class SoundButton : public ff::Behaviour {
    FF_COMPONENT(SoundButton)

public:
    ff::Ref<ff::Button> btnSound;
    ff::Ref<ff::Image> btnSoundImage;
    std::shared_ptr<ff::Sprite> soundOnSprite;
    std::shared_ptr<ff::Sprite> soundOffSprite;
    ff::Ref<ff::Text> txtOnText;
    ff::Ref<ff::Text> txtOffText;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(btnSound);
        map(btnSoundImage);
        map(txtOnText);
        map(txtOffText);
    }

    void initSoundStatus();
    void OnSoundStatusChanged(bool isSoundEnabled);
};
