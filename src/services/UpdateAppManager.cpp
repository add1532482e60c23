/*
 * Holds a requested update prompt back until no rating dialog or other popup is open, then shows
 * it and handles its two buttons and the back key. ShowUpdatePanel stores the request and tries at
 * once; Update tries again each frame until ShowWhenFree has used it up. For a compulsory prompt
 * the close button is hidden, and that hidden state is what Update later reads to keep the back
 * key from dismissing it.
 */
#include "services/UpdateAppManager.h"

#include <string>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "services/RatingDialog.h"
#include "services/RewardedVideoOverlay.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Scene.h"
#include "platform/services/Device.h"

void UpdateAppManager::Awake() {
    Instance = this;
}

UpdateAppManager* UpdateAppManager::GetInstance() {
    if (UpdateAppManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<UpdateAppManager>() : nullptr;
    return Instance.get();
}

void UpdateAppManager::ShowUpdatePanel(bool UpdateCompulsary) {
    if (!UpdatePanel) return;
    // One popup asks at a time: over another one the prompt waits for it.
    _waitingCompulsory = UpdateCompulsary;
    ShowWhenFree();
}

void UpdateAppManager::ShowWhenFree() {
    if (!_waitingCompulsory || !UpdatePanel) return;
    UIController* ui = UIController::Instance();
    if (RatingDialog::DialogShowing() || (ui && ui->PopupOpenBesides(UpdatePanel.get()))) return;
    // Copied out first because the close button below still needs the value. Clearing the request
    // before the panel opens makes it count once; left set, the next Update would reopen a prompt
    // the player had just dismissed.
    const bool compulsory = *_waitingCompulsory;
    _waitingCompulsory.reset();
    UpdatePanel->SetActive(true);
    if (UpdatePanelCloseButton) UpdatePanelCloseButton->SetActive(!compulsory);
}

bool UpdateAppManager::PromptShowing() {
    const UpdateAppManager* live = Instance.get();
    return live && live->UpdatePanel && live->UpdatePanel->activeInHierarchy();
}

void UpdateAppManager::Update() {
    ShowWhenFree();
    if (!ff::Input::GetKeyDown(ff::Key::Back) || !UpdatePanel || !UpdatePanel->activeInHierarchy()) return;
    // A video or the rating dialog over the prompt answers first.
    if (RewardedVideoOverlay::VideoOnScreen() || RatingDialog::DialogShowing()) return;
    if (UpdatePanelCloseButton && UpdatePanelCloseButton->activeSelf()) NotNowPressed();
}

void UpdateAppManager::GoToPlayStore() {
    if (!InputManager::Instance()->canInput()) return;
    ff::Device& device = ff::Device::Current();
    device.OpenURL("market://details?id=" + std::string(device.packageId()));
}

void UpdateAppManager::NotNowPressed() {
    if (!InputManager::Instance()->canInput()) return;
    if (UpdatePanel) UpdatePanel->SetActive(false);
}
