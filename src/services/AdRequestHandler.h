#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "services/RewardCallbackData.h"

class RewardedVideoInbox;

// The game's one road to the rewarded-video service. It starts the service
// once the player's age is known, answers whether a video can be shown,
// shows one, turns the service's two reports into one callback per show on
// the main loop, and keeps the one-minute cooldown between two videos. One
// live instance, kept across scene loads; a later one removes itself.
class AdRequestHandler : public ff::Behaviour {
    FF_COMPONENT(AdRequestHandler)

    static constexpr float kCooldownSeconds = 60;
    // A service may report the close a moment before the reward of a video
    // watched to the end, from its own thread. A close without a reward is
    // ruled "not earned" only once this much real time and this many frames
    // have passed since the frame that read it. Real time, because the
    // worker's delay does not depend on the frame rate; frames as well, so a
    // single long frame (a hitch, the first one back from the background)
    // cannot use the whole wait up before the worker had its turn. A quarter
    // second is far beyond what such a delay takes and goes unnoticed by a
    // player who closed a video early: nothing is paid either way.
    static constexpr double kLateRewardGraceSeconds = 0.25;
    static constexpr int kLateRewardGraceFrames = 3;
    static constexpr double kInitialiseDelaySeconds = 2.5;
    static constexpr const char* kRewardedAdUnit = "rewardedvideo";
    static constexpr const char* kChildDirectedKey = "is_child_directed";
    static constexpr const char* kAgeAskedKey = "ageaskedwithusers";
    static constexpr const char* kAgeBelowThirteenKey = "isusersagebelowthirteen";

    // Seconds since the last rewarded video started; it starts past the
    // cooldown so a video may be shown as soon as the game is up.
    static inline float LastRewardedAdViewedTime = kCooldownSeconds + 1;

    // The service starts only once the age question was answered (stored
    // under "ageaskedwithusers", or told through Initialise). A scene without
    // an age question clears this, and the stored answer is used at start.
    bool waitForAgeAnswer = true;

    static AdRequestHandler* GetInstance();

    bool HasRewardAdLoaded();
    // Shows a video and later calls `callback` once with how it ended.
    // Inside the cooldown, or with no video ready, nothing is shown and the
    // callback is never called: callers that must tell the player ask
    // HasRewardAdLoaded first.
    void PlayRewardAd(RewardCallback callback);
    // Tells the service the stored age answer: child-directed unless the
    // player said they are older than thirteen.
    void SetChildPreference();
    void AttachRewardCallbackEvent();

    // The age question's answer is known: the service is told whether the
    // player is a child, and starts 2.5 s later. Once started it stays so;
    // a later call only tells it the new answer.
    void Initialise(bool childDirected);

    // What the game has told the service, for the automation state.
    bool initialised() const { return _initialised; }
    std::optional<bool> childDirected() const { return _childDirected; }
    bool paused() const { return _paused; }
    // A video was started and its end has not been delivered yet.
    bool showingVideo() const { return _showing; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    ff::Routine InitializeAdService();
    bool AgeKnown() const;
    void SetChildDirected(bool childDirected);
    bool IsRegistered() const { return _instance.get() == this; }
    void DeliverOutcome(RewardCallbackData outcome);

    static inline ff::Ref<AdRequestHandler> _instance;

    std::string _adServiceAppKey;
    RewardCallback _callbackMethod;
    // The reward of the current show was reported.
    bool earned = false;
    // The current show closed; its outcome is delivered once it earned, or
    // when the wait for a late reward is over.
    bool _toRunUpdate = false;
    int _graceFrames = 0;
    double _graceSeconds = 0;
    bool _showing = false;
    bool _initialised = false;
    bool _paused = false;
    std::optional<bool> _childDirected;
    std::optional<bool> _ageAnswer;
    std::shared_ptr<RewardedVideoInbox> _reports;
};
