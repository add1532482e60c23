#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "rewards/CoinFlyController.h"

// A hook a panel's animation may call when its coins should fly; the flight
// itself is started by whoever pays, so it does nothing.
class CoinFlystart : public ff::Behaviour {
    FF_COMPONENT(CoinFlystart)

    ff::Ref<CoinFlyController> Controller;

    void StartFlying() {}
    void RemapRefs(const ff::RefRemapper& map) override { map(Controller); }
};
