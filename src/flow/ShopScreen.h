#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

// The coin shop. For now it only tells whoever listens when it opens and
// closes, so the balance display can stay in sight above it; its offers
// come later.
class ShopScreen : public ff::Behaviour {
    FF_COMPONENT(ShopScreen)

    static inline ff::Event<bool> OnShopScreenStatusChanged;

    void OnEnable() override;
    void OnDisable() override;
};
