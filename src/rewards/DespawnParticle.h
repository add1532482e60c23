#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// A burst that hides itself despawnDelay seconds after it is shown.
class DespawnParticle : public ff::Behaviour {
    FF_COMPONENT(DespawnParticle)

    float despawnDelay = 1;

    void DesapwnParticle();
    void OnEnable() override;
    const ff::CallTable* Callables() const override;
};
