#include "audio/BGMusic.h"

#include "audio/ProfileManager.h"
#include "platform/services/PrefsStore.h"

void BGMusic::Start() {
    ff::PrefsStore* prefs = ff::PrefsStore::Current();
    const bool musicOn = (prefs ? prefs->GetInt("isMusicEnabled", 0) : 0) == 0;
    if (musicOn && bgAudio) bgAudio->Play();
}

void BGMusic::OnEnable() { ProfileManager::OnMusicStatusChangedEvent.Add(this, &BGMusic::OnMusicStatusChanged); }

void BGMusic::OnDisable() { ProfileManager::OnMusicStatusChangedEvent.Remove(this, &BGMusic::OnMusicStatusChanged); }

void BGMusic::OnMusicStatusChanged(bool status) {
    if (!bgAudio) return;
    // Stopped rather than paused, so turning it on again starts the track over.
    if (status)
        bgAudio->Play();
    else
        bgAudio->Stop();
}

void BGMusic::PauseBgMusic() {
    if (bgAudio && bgAudio->isPlaying()) bgAudio->Pause();
}

// A paused track goes on where it was; one that was stopped starts over.
void BGMusic::ResumeBgMusic() {
    if (!bgAudio || bgAudio->isPlaying() || !ProfileManager::Instance()->isMusicEnabled) return;
    if (bgAudio->isPaused())
        bgAudio->UnPause();
    else
        bgAudio->Play();
}
