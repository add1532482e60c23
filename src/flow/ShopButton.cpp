/*
 * Shows the shop above the other screens once the input gate accepts the tap.
 */
#include "flow/ShopButton.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"

void ShopButton::OnShopButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->shopScreen.get());
}
