/*
 * A tap only asks ProfileManager to toggle the sound and draws nothing itself;
 * OnSoundStatusChanged draws the face, both from the event and from the value read on each enable.
 */
#include "audio/SoundButton.h"

#include "audio/ProfileManager.h"
#include "audio/SwitchFace.h"
#include "core/InputManager.h"

void SoundButton::Start() {
    if (!btnSound) return;
    // The listener tests its own reference first, so a tap that outlives this component neither
    // toggles the sound nor uses up the input gate.
    btnSound->onClick.AddListener([self = ff::Ref<SoundButton>(this)] {
        if (self && InputManager::Instance()->canInput(0.25f, true)) ProfileManager::Instance()->ToggleSoundStatus();
    });
}

void SoundButton::OnEnable() {
    ProfileManager::OnSoundStatusChangedEvent.Add(this, &SoundButton::OnSoundStatusChanged);
    initSoundStatus();
}

void SoundButton::OnDisable() {
    ProfileManager::OnSoundStatusChangedEvent.Remove(this, &SoundButton::OnSoundStatusChanged);
}

void SoundButton::initSoundStatus() { OnSoundStatusChanged(ProfileManager::Instance()->isSoundEnabled); }

void SoundButton::OnSoundStatusChanged(bool isSoundEnabled) {
    ShowSwitchFace(isSoundEnabled, btnSoundImage.get(), soundOnSprite, soundOffSprite, txtOnText.get(), txtOffText.get());
}
