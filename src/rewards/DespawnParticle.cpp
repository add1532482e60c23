/*
 * Schedules its object's deactivation when enabled, unless one is already pending.
 */
#include "rewards/DespawnParticle.h"

#include "platform/runtime/Object.h"

void DespawnParticle::OnEnable() {
    // Enabled again while waiting, it keeps the first deadline instead of restarting the delay.
    if (!IsInvoking(&DespawnParticle::DesapwnParticle)) Invoke(&DespawnParticle::DesapwnParticle, despawnDelay);
}

void DespawnParticle::DesapwnParticle() {
    object().SetActive(false);
}

const ff::CallTable* DespawnParticle::Callables() const {
    static const ff::CallTable table =
        ff::CallTable::Of<DespawnParticle>({{"DesapwnParticle", &DespawnParticle::DesapwnParticle}});
    return &table;
}
