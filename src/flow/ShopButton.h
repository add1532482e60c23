#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Opens the coin shop.
class ShopButton : public ff::Behaviour {
    FF_COMPONENT(ShopButton)

    void OnShopButtonPressed();
};
