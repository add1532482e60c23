#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/ui/Text.h"

// A plain balance label, refreshed every frame, for places that want the
// exact number without the count-up.
class UpdateCoinText : public ff::Behaviour {
    FF_COMPONENT(UpdateCoinText)

    void Start() override;
    void Update() override;
    void RemapRefs(const ff::RefRemapper& map) override { map(_thisTextMesh); }

private:
    ff::Ref<ff::Text> _thisTextMesh;
};
