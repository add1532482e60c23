#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The music switch's toggle: shows the switch and flips it when tapped. It
// follows the switch only while enabled and catches up each time it is
// enabled again.
class MusicButton : public ff::Behaviour {
    FF_COMPONENT(MusicButton)

public:
    ff::Ref<ff::Button> btnMusic;
    ff::Ref<ff::Image> btnMusicImage;
    std::shared_ptr<ff::Sprite> musicOnSprite;
    std::shared_ptr<ff::Sprite> musicOffSprite;
    ff::Ref<ff::Text> txtOnText;
    ff::Ref<ff::Text> txtOffText;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(btnMusic);
        map(btnMusicImage);
        map(txtOnText);
        map(txtOffText);
    }

    void initMusicStatus();
    void OnMusicStatusChanged(bool isMusicEnabled);
};
