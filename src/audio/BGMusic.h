#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"
#include "platform/audio/AudioSource.h"

// The background music: plays while the music switch is on, and steps aside
// while the level-complete screen celebrates.
class BGMusic : public Singleton<BGMusic> {
    FF_COMPONENT(BGMusic)

public:
    ff::Ref<ff::AudioSource> bgAudio; // its clip and looping are set by the scene

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override { map(bgAudio); }

    void PauseBgMusic();
    void ResumeBgMusic();
    void OnMusicStatusChanged(bool status);
};
