/*
 * Picks the size at launch, from the launch's request or else the store, and later applies and
 * stores each choice.
 */
#include "flow/TextSizeSetting.h"

#include "platform/services/PrefsStore.h"

void TextSizeSetting::Awake() {
    Singleton<TextSizeSetting>::Awake();
    initTextSize();
}

void TextSizeSetting::initTextSize() {
    std::optional<ff::TextSize> size = ff::TextScale::ForLaunch();
    if (!size)
        if (ff::PrefsStore* prefs = ff::PrefsStore::Current()) size = ff::TextScale::Parse(prefs->GetString(kPrefsKey));
    // Without a request or a usable stored name the size is normal.
    textSize = size.value_or(ff::TextSize::Normal);
    ff::TextScale::Set(textSize);
}

void TextSizeSetting::ChangeToNextTextSize() { SetTextSize(ff::TextScale::Next(textSize)); }

void TextSizeSetting::SetTextSize(ff::TextSize size) {
    textSize = size;
    ff::TextScale::Set(size);
    if (ff::PrefsStore* prefs = ff::PrefsStore::Current()) prefs->SetString(kPrefsKey, ff::TextScale::Name(size));
    // Comes last, so listeners find textSize and the scale already changed.
    OnTextSizeChangedEvent.Invoke(size);
}
