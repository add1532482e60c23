#include "flow/ShopScreen.h"

void ShopScreen::OnEnable() {
    if (OnShopScreenStatusChanged.HasSubscribers()) OnShopScreenStatusChanged.Invoke(true);
}

void ShopScreen::OnDisable() {
    if (OnShopScreenStatusChanged.HasSubscribers()) OnShopScreenStatusChanged.Invoke(false);
}
