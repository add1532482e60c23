/*
 * Plays a clip if the sound switch is on, and lists the clip fields by name.
 */
#include "audio/AudioController.h"

#include "audio/ProfileManager.h"

// Holds pointers to members, so reading a clip needs a controller: `controller.*field`. A new clip
// needs a row here and a larger array size.
const std::array<std::pair<const char*, AudioController::ClipField>, 9> AudioController::clipFields{{
    {"btnPress", &AudioController::btnPress},
    {"levelupSound", &AudioController::levelupSound},
    {"wrongSound", &AudioController::wrongSound},
    {"inputSound", &AudioController::inputSound},
    {"inputRevertSound", &AudioController::inputRevertSound},
    {"levelCompleteSound", &AudioController::levelCompleteSound},
    {"coinRewardSound", &AudioController::coinRewardSound},
    {"revealLetterSound", &AudioController::revealLetterSound},
    {"removeLetterSound", &AudioController::removeLetterSound},
}};

// An unset source or clip is passed over silently.
void AudioController::Play(const std::shared_ptr<const ff::AudioClip>& clip) {
    if (!ProfileManager::Instance()->isSoundEnabled) return;
    if (source && clip) source->PlayOneShot(clip);
}
