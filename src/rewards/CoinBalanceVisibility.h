#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/ui/Canvas.h"

// Raises the balance display above the shop while the shop is open, so the
// player sees what they can spend; otherwise it is drawn in the order of the
// tree, under whatever screen or popup opens above its header.
class CoinBalanceVisibility : public ff::Behaviour {
    FF_COMPONENT(CoinBalanceVisibility)

    static constexpr int kAboveShop = 3;
    static constexpr int kNormal = 1;

    ff::Ref<ff::Canvas> thisCanvas;

    void OnShopScreenStatusChanged(bool isShopOpened);

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override { map(thisCanvas); }
};
