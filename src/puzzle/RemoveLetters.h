#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

// The remove-extra-letters confirmation: states the price and, on yes, buys
// the hint (or sends a short wallet to the get-more-coins popup).
class RemoveLetters : public ff::Behaviour {
    FF_COMPONENT(RemoveLetters)

    static constexpr const char* kMessageTag = "txtRemoveLettersMessage";

    ff::Ref<ff::Text> txtMessage; // may be absent

    void OnYesButtonPressed();
    void OnCloseButtonPressed();

    void OnEnable() override;
    void RemapRefs(const ff::RefRemapper& map) override { map(txtMessage); }
};
