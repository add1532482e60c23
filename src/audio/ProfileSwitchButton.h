#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ProfileManager;

// A toggle for one of the profile's switches (sound, music, notifications):
// shows the switch and flips it when tapped. It follows the switch only
// while enabled and catches up each time it is enabled again. Each switch
// is a thin class of its own, named by the game's design.
class ProfileSwitchButton : public ff::Behaviour {
public:
    ff::Ref<ff::Button> button;
    ff::Ref<ff::Image> image;
    std::shared_ptr<ff::Sprite> onSprite;
    std::shared_ptr<ff::Sprite> offSprite;
    ff::Ref<ff::Text> txtOnText;
    ff::Ref<ff::Text> txtOffText;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(button);
        map(image);
        map(txtOnText);
        map(txtOffText);
    }

    void OnStatusChanged(bool enabled);

protected:
    // Where a switch lives in the profile: the event that tells of a change,
    // the stored state, and the flip.
    struct Switch {
        ff::Event<bool>& changed;
        bool ProfileManager::*enabled;
        void (ProfileManager::*toggle)();
    };
    explicit ProfileSwitchButton(const Switch& which) : _switch(which) {}

private:
    Switch _switch;
};
