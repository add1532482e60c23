#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Event.h"
#include "platform/ui/TextScale.h"

// The player's text size — normal, large or largest — for every text of the
// game. The store keeps it by name under "textSize"; a value that is not one
// of the names reads as normal. A launch that asks for a size (the command
// line) gets it without the store changing; the player's next choice is
// stored as always.
class TextSizeSetting : public Singleton<TextSizeSetting> {
    FF_COMPONENT(TextSizeSetting)

public:
    static constexpr const char* kPrefsKey = "textSize";
    static inline ff::Event<ff::TextSize> OnTextSizeChangedEvent;

    ff::TextSize textSize = ff::TextSize::Normal;

    // Applied as the scene wakes, so the first frame is already drawn at it.
    void Awake() override;

    void initTextSize();
    // The next size up (normal after the largest), applied at once and stored.
    void ChangeToNextTextSize();
    void SetTextSize(ff::TextSize size);
};
