#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "localization/Langauge.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One language on the language screen: its flag and name, the level the
// player has reached in it (each language keeps its own progress), and a
// check mark that stays on the current language. A tap switches the whole
// game to it.
class LanguageButton : public ff::Behaviour {
    FF_COMPONENT(LanguageButton)

    ff::Ref<ff::Button> btnLanguage;
    std::string LanguageCode;
    ff::Ref<ff::Image> checkMarkImage;
    ff::Ref<ff::Image> FlagImage;
    ff::Ref<ff::Text> txtLanguageName;
    ff::Ref<ff::Text> txtLevel; // optional

    void SetLangugaeDetail(const Langauge& lang);
    void OnLanguageChangedEvent(std::string langCode);
    void OnLanguageButtonPressed();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RemapRefs(const ff::RefRemapper& map) override {
        map(btnLanguage);
        map(checkMarkImage);
        map(FlagImage);
        map(txtLanguageName);
        map(txtLevel);
    }

private:
    void ShowCheckMarkFor(const std::string& langCode);
    void ShowLevel();
};
