#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

// The settings screen beside its switches: the game's version, the privacy
// policy and the game's store page (both opened outside the game), the
// way to the language screen and to moving the progress to another machine.
class Settings : public ff::Behaviour {
    FF_COMPONENT(Settings)

    static constexpr const char* kStorePagePrefix = "market://details?id=";

    ff::Ref<ff::Text> txtAppVersion; // may be left unset: no version is shown
    std::string privacyPolicyURL;

    void Start() override;

    void OnCloseButtonPressed();
    void OnSelectLanguageButtonPressed();
    void OnMoveProgressButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnSupportButtonPressed();

    void RemapRefs(const ff::RefRemapper& map) override { map(txtAppVersion); }
};
