#pragma once

#include "platform/ui/LinkGuard.h"

#include <cstdint>

#include "platform/runtime/Component.h"

namespace ff {

// Fades its object in each time it is enabled, through the CanvasGroup on
// the same object: fully transparent in the frame it opens (so a screen
// never shows before its labels and pictures are filled in, which happens
// in the frames after it opens), then opaque over `seconds`.
class FadeIn : public Behaviour {
    FF_COMPONENT(FadeIn)
public:
    float seconds = 0.15f;

    void OnEnable() override;
    void Update() override;

private:
    void SetAlpha(float alpha);
    float _shown = 1;
    int64_t _openedInFrame = -1;
};

} // namespace ff
