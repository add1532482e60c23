/*
 * Builds the scene's audio objects and reports their state as JSON. BuildAudio creates the
 * settings holder, the effects player with its clips and the looping music, each on an object of
 * its own. FillAudioState reads the settings back and counts, for each effect, the one-shots the
 * mixer logged for the effects source. That count relies on the source's object path, so effects
 * and music must not share an object.
 */
#include <nlohmann/json.hpp>

#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "audio/ProfileManager.h"
#include "audio/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Scene.h"
#include "scene/SceneParts.h"

using ff::Object;

void SceneParts::BuildAudio(ff::Scene& scene) {
    scene.CreateObject("ProfileManager")->AddComponent<ProfileManager>();

    Object* audio = scene.CreateObject("AudioController");
    auto* effects = audio->AddComponent<AudioController>();
    // The source AudioController plays through; its object's path is what FillAudioState compares
    // with the log.
    effects->source = audio->AddComponent<ff::AudioSource>();
    effects->btnPress = ff::AudioClip::Load(SoundNames::Path(SoundNames::kButtonPress));
    effects->levelupSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kLevelUp));
    effects->wrongSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kWrong));
    effects->inputSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kInput));
    effects->inputRevertSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kInputRevert));
    effects->levelCompleteSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kLevelComplete));
    effects->coinRewardSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kCoinReward));
    effects->revealLetterSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kRevealLetter));
    effects->removeLetterSound = ff::AudioClip::Load(SoundNames::Path(SoundNames::kRemoveLetter));

    Object* music = scene.CreateObject("BGMusic");
    auto* bg = music->AddComponent<BGMusic>();
    bg->bgAudio = music->AddComponent<ff::AudioSource>();
    bg->bgAudio->clip = ff::AudioClip::Load(SoundNames::Path(SoundNames::kMusic));
    bg->bgAudio->loop = true;
}

void SceneParts::FillAudioState(nlohmann::json& out) {
    // Without a profile the three settings are left out rather than reported as false.
    if (const ProfileManager* profile = ProfileManager::Existing()) {
        out["sound"] = profile->isSoundEnabled;
        out["music"] = profile->isMusicEnabled;
        out["notifications"] = profile->isNotificationEnabled;
    }

    // What was heard is what the mixer played for the effects source, so an
    // effect that was asked for but silenced does not count.
    nlohmann::json played = nlohmann::json::object();
    const AudioController* effects = AudioController::Existing();
    // No controller means no "played" entry at all, which differs from an entry full of zeros.
    if (!effects) return;
    const std::string source = effects->source ? effects->source->object().path() : std::string();
    // Pairs a report name with a pointer to a clip member, so an effect missing from clipFields is
    // not reported.
    for (const auto& [field, clip] : AudioController::clipFields) {
        const auto& which = effects->*clip;
        int count = 0;
        // A field whose clip is not set still appears, with 0. Matching goes by clip name, so two
        // fields holding the same clip would both count each play.
        if (which)
            for (const ff::AudioPlayRecord& record : ff::AudioMixer::Current().playLog())
                if (record.oneShot && record.source == source && record.clip == which->name()) ++count;
        played[field] = count;
    }
    out["played"] = std::move(played);
}
