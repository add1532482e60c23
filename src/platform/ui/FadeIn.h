#pragma once

#include "platform/ui/LinkGuard.h"

#include <cstdint>

#include "platform/runtime/Component.h"

namespace ff {

// Fades its object in each time it is enabled, through the CanvasGroup on
// the same object: fully transparent in the frame it opens (so a screen
// never shows before its labels and pictures are filled in, which happens
// in the frames after it opens), then opaque over `seconds`. Whatever is
// about to close it may fade it out first, so all of it leaves together.
class FadeIn : public Behaviour {
    FF_COMPONENT(FadeIn)
public:
    float seconds = 0.15f;

    void OnEnable() override;
    void Update() override;
    // From what it shows now to transparent over `over` seconds; the next
    // opening fades it in again.
    void FadeOut(float over);

private:
    void SetAlpha(float alpha);
    float _shown = 1;
    float _fadeOutSeconds = 0; // above 0 while fading out
    int64_t _openedInFrame = -1;
};

} // namespace ff
