/*
 * Opens the settings screen over the others when the input gate accepts the tap.
 */
#include "flow/SettingsButton.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"

void SettingsButton::OnSettingsButttonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->settingScreen.get());
}
