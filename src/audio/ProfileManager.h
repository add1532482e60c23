#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/runtime/Event.h"

// The player's three switches: sound effects, music and notifications. The
// store keeps each one reversed (0 on, 1 off), so a fresh install, with
// nothing stored, has everything on.
class ProfileManager : public Singleton<ProfileManager> {
    FF_COMPONENT(ProfileManager)

public:
    static inline ff::Event<bool> OnSoundStatusChangedEvent;
    static inline ff::Event<bool> OnMusicStatusChangedEvent;
    static inline ff::Event<bool> OnNotificationStatusChangedEvent;

    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isNotificationEnabled = true;

    void OnEnable() override { initProfileStatus(); }

    // Whether a sound effect may be heard now: every effect, whoever plays
    // it, asks the sound switch here.
    static bool EffectsAudible() {
        ProfileManager* profile = Instance();
        return !profile || profile->isSoundEnabled;
    }

    void initProfileStatus();
    // Reads the three switches from the store again (progress replaced from
    // a file) and tells the listeners of each one that changed.
    void ReadStoredSwitches();
    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void ToggleNotificationStatus();
};
