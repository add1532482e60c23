#pragma once

#include "core/LinkGuard.h"

#include "localization/LocalizedText.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextScale.h"

// The settings' text size button: it reads the current size's name in the
// current language, and a tap moves to the next size. It follows the setting
// only while enabled and catches up each time it is enabled again.
class TextSizeButton : public ff::Behaviour {
    FF_COMPONENT(TextSizeButton)

public:
    ff::Ref<ff::Button> btnTextSize;
    // The name on the button; its tag is set to the current size's.
    ff::Ref<LocalizedText> txtTextSizeName;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(btnTextSize);
        map(txtTextSizeName);
    }

    // The string table's tag for a size's name.
    static const char* NameTag(ff::TextSize size);
    void OnTextSizeChanged(ff::TextSize size);
};
