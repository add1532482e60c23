/*
 * Switches the display's canvas between two sorting orders as the shop reports opening and
 * closing. It is subscribed only while enabled, and OnDisable must undo exactly what OnEnable
 * added.
 */
#include "rewards/CoinBalanceVisibility.h"

#include "flow/ShopScreen.h"

void CoinBalanceVisibility::OnEnable() {
    ShopScreen::OnShopScreenStatusChanged.Add(this, &CoinBalanceVisibility::OnShopScreenStatusChanged);
}

void CoinBalanceVisibility::OnDisable() {
    ShopScreen::OnShopScreenStatusChanged.Remove(this, &CoinBalanceVisibility::OnShopScreenStatusChanged);
}

void CoinBalanceVisibility::OnShopScreenStatusChanged(bool isShopOpened) {
    if (thisCanvas) thisCanvas->sortingOrder = isShopOpened ? kAboveShop : kNormal;
}
