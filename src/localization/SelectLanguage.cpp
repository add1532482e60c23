/*
 * Builds the language screen by copying a template once for each available language in the
 * manager's list, and closes it on request. The manager must exist and its list be filled before
 * Start, which reads it only then.
 */
#include "localization/SelectLanguage.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "localization/LanguageButton.h"
#include "localization/LocalizationManager.h"
#include "platform/runtime/Scene.h"

void SelectLanguage::Start() {
    CreateLanguageList();
}

void SelectLanguage::CreateLanguageList() {
    for (const Langauge& language : LocalizationManager::Instance()->localizationInfo.LanguageList)
        if (language.isAvailable) CreateLanguageButton(language);
}

void SelectLanguage::CreateLanguageButton(const Langauge& languauge) {
    if (!LanguageButtonTemplate || !languageSelectionContent) return;
    ff::Object* copy = scene().Instantiate(*LanguageButtonTemplate, languageSelectionContent.get());
    copy->name = "btn-" + languauge.LanguageName;
    // Filled in before SetActive, so the button knows its language by the time it is switched on.
    if (auto* button = copy->GetComponent<LanguageButton>()) button->SetLangugaeDetail(languauge);
    copy->rect.localScale = {1, 1};
    copy->SetActive(true);
}

// The close button clicks on every tap, as every button does.
void SelectLanguage::OnCloseButtonPressed() {
    // A tap the input gate refuses leaves the screen open.
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}
