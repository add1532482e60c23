/*
 * Refreshes the object's image from the current language's picture, shortly after each enable and
 * again on each language change. The event subscription lasts from OnEnable to OnDisable, so an
 * image disabled during a change catches up when next enabled.
 */
#include "localization/LocalizedImage.h"

#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"

void LocalizedImage::Awake() {
    thisImage = GetComponent<ff::Image>();
}

void LocalizedImage::OnEnable() {
    LocalizationManager::OnLanguageChangedEvent.Add(this, &LocalizedImage::OnLanguageChangedEvent);
    // Delayed, so txtTag is read when the call runs rather than here.
    Invoke(&LocalizedImage::SetLocalizedImage, 0.01);
}

void LocalizedImage::OnDisable() {
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &LocalizedImage::OnLanguageChangedEvent);
}

const ff::CallTable* LocalizedImage::Callables() const {
    static const ff::CallTable table =
        ff::CallTable::Of<LocalizedImage>({{"SetLocalizedImage", &LocalizedImage::SetLocalizedImage}});
    return &table;
}

void LocalizedImage::SetLocalizedImage() {
    if (LocalizationExtention::IsBlankTag(txtTag)) return;
    LocalizationExtention::SetLocalizedImageForTag(thisImage.get(), txtTag);
}

void LocalizedImage::OnLanguageChangedEvent(std::string /*langCode*/) {
    SetLocalizedImage();
}
