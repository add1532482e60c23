/*
 * Passes taps on to the text size setting and shows the size it reports back. The tap does not
 * touch the label itself; that follows from the change event.
 */
#include "flow/TextSizeButton.h"

#include "core/InputManager.h"
#include "flow/TextSizeSetting.h"

void TextSizeButton::Start() {
    if (!btnTextSize) return;
    // The listener tests its Ref first, so a tap after this component is gone does nothing.
    btnTextSize->onClick.AddListener([self = ff::Ref<TextSizeButton>(this)] {
        if (self && InputManager::Instance()->canInput(0.25f, true)) TextSizeSetting::Instance()->ChangeToNextTextSize();
    });
}

void TextSizeButton::OnEnable() {
    TextSizeSetting::OnTextSizeChangedEvent.Add(this, &TextSizeButton::OnTextSizeChanged);
    // Changes made while disabled were not heard, so the current size is read here.
    OnTextSizeChanged(TextSizeSetting::Instance()->textSize);
}

void TextSizeButton::OnDisable() {
    TextSizeSetting::OnTextSizeChangedEvent.Remove(this, &TextSizeButton::OnTextSizeChanged);
}

const char* TextSizeButton::NameTag(ff::TextSize size) {
    switch (size) {
    case ff::TextSize::Large: return "txtTextSizeLarge";
    case ff::TextSize::Largest: return "txtTextSizeLargest";
    case ff::TextSize::Normal: break;
    }
    // Normal and a value outside the enum both end here.
    return "txtTextSizeNormal";
}

void TextSizeButton::OnTextSizeChanged(ff::TextSize size) {
    if (!txtTextSizeName) return;
    txtTextSizeName->txtTag = NameTag(size);
    txtTextSizeName->SetLocalizedText();
}
