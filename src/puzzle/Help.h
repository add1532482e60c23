#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

// The tutorial overlay of the first level, in three steps: tap a tile, tap
// the slot it went to, then spell the answer with the highlighted tiles.
// The overlay covers the screen; what the step asks for is lifted above it.
class Help : public ff::Behaviour {
    FF_COMPONENT(Help)

    static constexpr double kLastStepSeconds = 3;

    ff::Ref<ff::Object> firstInputChar; // the first tile
    ff::Ref<ff::Object> helpContent_1, helpContent_2, helpContent_3;
    ff::Ref<ff::Object> firstAnswerChar; // the first slot, found at step 2

    void ShowHelp(int helpStep);
    void DisableHelp();

    void OnEnable() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void Raise(ff::Object* target);
    void Lower(ff::Object* target);
};
