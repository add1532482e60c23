/*
 * Reads two stored flags at start and opens at most one panel from them, switching off the other
 * panel and the home screen. Accepting stores the consent flag and swaps the panels in place; the
 * age flag is only read here. Both buttons pass the shared input gate before they act.
 */
#include "services/PrivacyPolicyManager.h"

#include "core/InputManager.h"
#include "platform/runtime/Object.h"
#include "platform/services/Device.h"
#include "platform/services/PrefsStore.h"
#include "services/AgeAsker.h"
#include "services/PrivacyPage.h"

void PrivacyPolicyManager::Start() {
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    if (prefs->GetInt(_isPrivacyAccepted, 0) == 0) {
        ShowPanel(PrivacyPolicyPanel.get());
        return;
    }
    if (prefs->GetInt(AgeAsker::AgeAskedPrefs, 0) == 0) ShowPanel(AgeAskerPanel.get());
}

void PrivacyPolicyManager::ShowPanel(ff::Object* panel) {
    // The container is found through the consent panel even when the age panel is the one to show,
    // so without a consent panel no container is switched on.
    ff::Object* container = PrivacyPolicyPanel ? PrivacyPolicyPanel->parent() : nullptr;
    if (container) container->SetActive(true);
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetActive(panel == PrivacyPolicyPanel.get());
    if (AgeAskerPanel) AgeAskerPanel->SetActive(panel == AgeAskerPanel.get());
    if (HomeScreen) HomeScreen->SetActive(false);
}

void PrivacyPolicyManager::PrivacyAccepted() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    ff::PlayerPrefs()->SetInt(_isPrivacyAccepted, 1);
    if (PrivacyPolicyPanel) PrivacyPolicyPanel->SetActive(false);
    if (AgeAskerPanel) AgeAskerPanel->SetActive(true);
}

void PrivacyPolicyManager::PrivacyPolicyPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    ff::Device::Current().OpenURL(PrivacyPage::Address(PrivacyPolicyLink));
}

void PrivacyPolicyManager::RemapRefs(const ff::RefRemapper& map) {
    map(PrivacyPolicyPanel);
    map(HomeScreen);
    map(AgeAskerPanel);
}
