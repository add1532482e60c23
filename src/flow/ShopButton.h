#pragma once

#include "platform/Component.h"

// Opens the coin shop.
class ShopButton : public ff::Behaviour {
    FF_COMPONENT(ShopButton)

    void OnShopButtonPressed();
};
