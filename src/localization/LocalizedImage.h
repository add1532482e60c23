#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"

// Keeps the UI image on its object showing the current language's picture
// for txtTag, refreshed like LocalizedText. Without such a picture, or with
// a blank tag, the image keeps what it shows.
class LocalizedImage : public ff::Behaviour {
    FF_COMPONENT(LocalizedImage)

public:
    std::string txtTag;

    LocalizedImage() = default;
    LocalizedImage(const LocalizedImage&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& remap) override { remap(thisImage); }
    const ff::CallTable* Callables() const override;

    void SetLocalizedImage();
    void OnLanguageChangedEvent(std::string langCode);

private:
    ff::Ref<ff::Image> thisImage;
};
