#pragma once

#include "core/LinkGuard.h"

#include <optional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

// The update prompt: a panel that sends the player to the game's store page,
// dismissible only when updating is not compulsory.
class UpdateAppManager : public ff::Behaviour {
    FF_COMPONENT(UpdateAppManager)

    ff::Ref<ff::Object> UpdatePanel;
    ff::Ref<ff::Object> UpdatePanelCloseButton;

    static inline ff::Ref<UpdateAppManager> Instance;
    // The registered instance, else the active one in the scene (then
    // registered); nothing is created.
    static UpdateAppManager* GetInstance();

    void ShowUpdatePanel(bool UpdateCompulsary);
    // The prompt's update button. The prompt stays: after the store the
    // player comes back to it until the game is updated.
    void GoToPlayStore();
    // The prompt's dismiss button.
    void NotNowPressed();

    // The prompt lies above every screen, so the back key is its own while
    // it shows: the same as "not now", or nothing when updating is compulsory.
    static bool PromptShowing();

    void Awake() override;
    void Update() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(UpdatePanel);
        map(UpdatePanelCloseButton);
    }

private:
    void ShowWhenFree();

    // A prompt asked for while another popup was open: whether it is compulsory.
    std::optional<bool> _waitingCompulsory;
};

