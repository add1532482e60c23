#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"

// Shows the consent panel over the hidden home screen until the player has
// accepted the privacy policy once, then leads on to the age question. A
// launch that finds consent stored but the age never answered (the game was
// left between the two panels) goes straight to the age question, since
// without an answer the ad service is never set up.
class PrivacyPolicyManager : public ff::Behaviour {
    FF_COMPONENT(PrivacyPolicyManager)

    std::string _isPrivacyAccepted = "isPrivacyPolicyAccepted";
    // The consent panel; its parent is the container that is shown.
    ff::Ref<ff::Object> PrivacyPolicyPanel;
    ff::Ref<ff::Object> HomeScreen;
    ff::Ref<ff::Object> AgeAskerPanel;
    // The release's privacy page; empty: the game's own (PrivacyPage).
    std::string PrivacyPolicyLink;

    // The accept button.
    void PrivacyAccepted();
    // Opens the privacy statement through the device.
    void PrivacyPolicyPressed();

    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // Shows the container with one of its two panels; the home screen waits under it.
    void ShowPanel(ff::Object* panel);
};
