/*
 * Fills in the version label at the start and answers the settings screen's buttons. Each handler
 * first asks canInput and does nothing when refused. The language and progress handlers activate
 * their target, taken from UIController, before deactivating this screen, while the two that open
 * a page leave it showing.
 */
#include "flow/Settings.h"

#include "core/GameVersion.h"
#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "platform/services/Device.h"
#include "services/PrivacyPage.h"

void Settings::Start() {
    if (txtAppVersion) txtAppVersion->text = std::string("v ") + GameVersion::kText;
}

void Settings::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}

void Settings::OnSelectLanguageButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->selectLanguageScreen.get());
    UIExtentions::Deactivate(&object());
}

void Settings::OnMoveProgressButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->moveProgressPopup.get());
    UIExtentions::Deactivate(&object());
}

void Settings::OnPrivacyPolicyButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    ff::Device::Current().OpenURL(PrivacyPage::Address(privacyPolicyURL));
}

void Settings::OnSupportButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    ff::Device& device = ff::Device::Current();
    // The prefix ends in id=, so appending the package id completes the address.
    device.OpenURL(std::string(kStorePagePrefix) + std::string(device.packageId()));
}
