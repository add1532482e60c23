#pragma once

#include "core/LinkGuard.h"

#include "localization/Langauge.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

// The language screen: one button per language the game offers, in the
// list's order, built from the template the first time the screen is shown
// and kept for the rest of the run.
class SelectLanguage : public ff::Behaviour {
    FF_COMPONENT(SelectLanguage)

    ff::Ref<ff::Object> LanguageButtonTemplate;
    ff::Ref<ff::Object> languageSelectionContent;

    void Start() override;
    void CreateLanguageList();
    void CreateLanguageButton(const Langauge& languauge);
    void OnCloseButtonPressed();

    void RemapRefs(const ff::RefRemapper& map) override {
        map(LanguageButtonTemplate);
        map(languageSelectionContent);
    }
};
