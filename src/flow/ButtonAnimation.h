#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"

// Every button of the game carries one: each tap squashes the button (its
// "Press" trigger) and clicks, whether or not the input gate lets the
// button's own action through, so a tap never goes unanswered.
class ButtonAnimation : public ff::Behaviour {
    FF_COMPONENT(ButtonAnimation)

    bool doAnimate = true;
    // Off for a button whose own action always answers with a sound of its
    // own (a letter tile), so a tap is heard once.
    bool clicks = true;
    ff::Ref<ff::Button> thisButton;

    void Awake() override;
    void Start() override;
    void OnTapped();

    void RemapRefs(const ff::RefRemapper& map) override { map(thisButton); }
};
