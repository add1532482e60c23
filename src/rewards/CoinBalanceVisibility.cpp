#include "rewards/CoinBalanceVisibility.h"

#include "flow/ShopScreen.h"

void CoinBalanceVisibility::OnEnable() {
    ShopScreen::OnShopScreenStatusChanged.Add(this, &CoinBalanceVisibility::OnShopScreenStatusChanged);
}

void CoinBalanceVisibility::OnDisable() {
    ShopScreen::OnShopScreenStatusChanged.Remove(this, &CoinBalanceVisibility::OnShopScreenStatusChanged);
}

void CoinBalanceVisibility::OnShopScreenStatusChanged(bool isShopOpened) {
    if (!thisCanvas) return;
    thisCanvas->sortingOrder = isShopOpened ? kAboveShop : kNormal;
    // Only the open shop lifts it out of the tree's order: elsewhere a
    // later screen or popup's dim must cover it, as it covers the header.
    thisCanvas->overrideSorting = isShopOpened;
}
