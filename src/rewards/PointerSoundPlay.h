#pragma once

#include "core/LinkGuard.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

// The wheel's pointer: once the wheel is slow enough for every peg to be
// heard, it ticks each time a peg leaves its trigger area.
class PointerSoundPlay : public ff::Behaviour {
    FF_COMPONENT(PointerSoundPlay)

    // Set by the spin once its own timed ticks stop.
    static inline bool TestTrigger = false;

    ff::Ref<ff::AudioSource> _thisAudioSource;

    void Start() override;
    void OnTriggerExit2D(ff::Object& other) override;
    void RemapRefs(const ff::RefRemapper& map) override { map(_thisAudioSource); }
};
