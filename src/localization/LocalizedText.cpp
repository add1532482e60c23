/*
 * Fills the object's text from the current language's table by tag. Awake finds the component
 * once, and both the delayed call from OnEnable and the language event end in SetLocalizedText, so
 * the blank-tag check covers both.
 */
#include "localization/LocalizedText.h"

#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"

void LocalizedText::Awake() {
    thisText = GetComponent<ff::Text>();
}

void LocalizedText::OnEnable() {
    LocalizationManager::OnLanguageChangedEvent.Add(this, &LocalizedText::OnLanguageChangedEvent);
    // A moment later, so that whoever enabled this can set the tag first.
    Invoke(&LocalizedText::SetLocalizedText, 0.01);
}

void LocalizedText::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &LocalizedText::OnLanguageChangedEvent);
}

const ff::CallTable* LocalizedText::Callables() const {
    // Built on the first call and shared by all instances, since it holds member pointers, not an
    // object.
    static const ff::CallTable table =
        ff::CallTable::Of<LocalizedText>({{"SetLocalizedText", &LocalizedText::SetLocalizedText}});
    return &table;
}

void LocalizedText::SetLocalizedText() {
    if (LocalizationExtention::IsBlankTag(txtTag)) return;
    LocalizationExtention::SetLocalizedTextForTag(thisText.get(), txtTag);
}

void LocalizedText::OnLanguageChangedEvent(std::string /*langCode*/) {
    SetLocalizedText();
}
