#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

// Keeps the UI text on its object showing the current language's entry for
// txtTag: refreshed shortly after every enable and at once on a language
// change while enabled. A blank tag leaves the text alone.
class LocalizedText : public ff::Behaviour {
    FF_COMPONENT(LocalizedText)

public:
    std::string txtTag;

    LocalizedText() = default;
    LocalizedText(const LocalizedText&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& remap) override { remap(thisText); }
    const ff::CallTable* Callables() const override;

    void SetLocalizedText();
    void OnLanguageChangedEvent(std::string langCode);

private:
    ff::Ref<ff::Text> thisText;
};
