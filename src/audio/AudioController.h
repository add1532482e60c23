#pragma once

#include "core/LinkGuard.h"

#include <array>
#include <memory>
#include <utility>

#include "core/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

// Plays the game's sound effects, each as a one-shot on the effects source,
// so effects may overlap. The sound switch is read at every effect, so a
// change is heard (or not) from the next one on.
class AudioController : public Singleton<AudioController> {
    FF_COMPONENT(AudioController)

    ff::Ref<ff::AudioSource> source;
    std::shared_ptr<const ff::AudioClip> btnPress, levelupSound, wrongSound, inputSound, inputRevertSound,
        levelCompleteSound, coinRewardSound, revealLetterSound, removeLetterSound;

    void PlayButtonClickSound() { Play(btnPress); }
    void PlayLevelUpSound() { Play(levelupSound); }
    void PlayWrongAnswerSound() { Play(wrongSound); }
    void PlayInputSound() { Play(inputSound); }
    void PlayInputRevertSound() { Play(inputRevertSound); }
    void PlayLevelCompleteSound() { Play(levelCompleteSound); }
    void PlayCoinRewardSound() { Play(coinRewardSound); }
    void PlayReveaLetterSound() { Play(revealLetterSound); }
    void PlayRemoveLetterSound() { Play(removeLetterSound); }

    void RemapRefs(const ff::RefRemapper& map) override { map(source); }

    // The nine clip fields by name, for whoever reports on them.
    using ClipField = std::shared_ptr<const ff::AudioClip> AudioController::*;
    static const std::array<std::pair<const char*, ClipField>, 9> clipFields;

private:
    void Play(const std::shared_ptr<const ff::AudioClip>& clip);
};
