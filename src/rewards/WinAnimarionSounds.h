#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"

// The wobble a win panel makes as it pops in; silent while sound is off.
class WinAnimarionSounds : public ff::Behaviour {
    FF_COMPONENT(WinAnimarionSounds)

    ff::Ref<ff::AudioSource> Thisaudiosource;
    std::shared_ptr<const ff::AudioClip> WobbleClip;

    void PlayWobbleSound();
    void OnEnable() override { PlayWobbleSound(); }

    void RemapRefs(const ff::RefRemapper& map) override { map(Thisaudiosource); }
};
