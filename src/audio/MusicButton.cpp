/*
 * Connects a button to the music switch. A tap only toggles `ProfileManager`; the redraw comes
 * back through its change event, which calls `OnMusicStatusChanged`.
 */
#include "audio/MusicButton.h"

#include "audio/ProfileManager.h"
#include "audio/SwitchFace.h"
#include "core/InputManager.h"

void MusicButton::Start() {
    if (!btnMusic) return;
    // Holds a `Ref` and tests it first, so the listener does nothing once the component is gone.
    btnMusic->onClick.AddListener([self = ff::Ref<MusicButton>(this)] {
        if (self && InputManager::Instance()->canInput(0.25f, true)) ProfileManager::Instance()->ToggleMusicStatus();
    });
}

void MusicButton::OnEnable() {
    ProfileManager::OnMusicStatusChangedEvent.Add(this, &MusicButton::OnMusicStatusChanged);
    // Draws the current state, as the event reports only later changes.
    initMusicStatus();
}

void MusicButton::OnDisable() {
    ProfileManager::OnMusicStatusChangedEvent.Remove(this, &MusicButton::OnMusicStatusChanged);
}

void MusicButton::initMusicStatus() { OnMusicStatusChanged(ProfileManager::Instance()->isMusicEnabled); }

void MusicButton::OnMusicStatusChanged(bool isMusicEnabled) {
    ShowSwitchFace(isMusicEnabled, btnMusicImage.get(), musicOnSprite, musicOffSprite, txtOnText.get(), txtOffText.get());
}
