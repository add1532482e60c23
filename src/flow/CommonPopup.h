#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

// The message popup: a title, a text and buttons that all close it.
class CommonPopup : public ff::Behaviour {
    FF_COMPONENT(CommonPopup)

    ff::Ref<ff::Text> txtTitle;
    ff::Ref<ff::Text> txtMessage;

    void SetText(const std::string& title, const std::string& message);
    void OnCloseButtonPressed();
    void OnYesButtonPressed() { OnCloseButtonPressed(); }
    void OnNoButtonPressed() { OnCloseButtonPressed(); }

    void RemapRefs(const ff::RefRemapper& map) override {
        map(txtTitle);
        map(txtMessage);
    }
};
