#include "localization/LanguageButton.h"

#include "audio/AudioController.h"
#include "core/InputManager.h"
#include "flow/ButtonAnimation.h"
#include "flow/UIController.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"

void LanguageButton::Awake() {
    btnLanguage = GetComponent<ff::Button>();
    // Added once: a listener added at every opening would switch the
    // language once more for each time the screen had been opened.
    if (btnLanguage)
        btnLanguage->onClick.AddListener([self = ff::Ref<LanguageButton>(this)] {
            if (self && self->isActiveAndEnabled()) self->OnLanguageButtonPressed();
        });
}

void LanguageButton::Start() {
    ShowCheckMarkFor(LocalizationManager::Instance()->currentLangCode);
}

void LanguageButton::OnEnable() {
    LocalizationManager::OnLanguageChangedEvent.Add(this, &LanguageButton::OnLanguageChangedEvent);
    // A button opened again shows the language as it is now, and in the very
    // frame it appears.
    ShowCheckMarkFor(LocalizationManager::Instance()->currentLangCode);
    ShowLevel();
}

void LanguageButton::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &LanguageButton::OnLanguageChangedEvent);
}

void LanguageButton::SetLangugaeDetail(const Langauge& lang) {
    if (FlagImage) FlagImage->sprite = lang.imgFlag;
    LanguageCode = lang.LangaugeCode;
    if (txtLanguageName) txtLanguageName->text = lang.LanguageName;
    ShowLevel();
}

void LanguageButton::OnLanguageButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    // A button that clicks on every tap already did; one tap, one click.
    if (!GetComponent<ButtonAnimation>())
        if (AudioController* audio = AudioController::Instance()) audio->PlayButtonClickSound();
    LocalizationManager::Instance()->SetLanguage(LanguageCode);
}

void LanguageButton::OnLanguageChangedEvent(std::string langCode) {
    ShowCheckMarkFor(langCode);
    ShowLevel(); // the word "Level" is the new language's
}

void LanguageButton::ShowLevel() {
    const UIController* ui = UIController::Instance();
    if (!txtLevel || !ui || LanguageCode.empty()) return;
    txtLevel->text = LocalizationExtention::TextForTag("txtLevel") + " " + std::to_string(ui->ProgressLevelIn(LanguageCode));
}

void LanguageButton::ShowCheckMarkFor(const std::string& langCode) {
    if (checkMarkImage) checkMarkImage->object().SetActive(langCode == LanguageCode);
}
