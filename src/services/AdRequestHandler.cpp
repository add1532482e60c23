#include "services/AdRequestHandler.h"

#include "platform/base/CaughtError.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/RewardedVideoService.h"
#include "services/AdServiceAppKey.h"
#include "services/AnalyticsEventsManager.h"
#include "services/RewardedVideoInbox.h"

namespace {

ff::RewardedVideoService& Service() {
    return ff::RewardedVideoService::Current();
}

} // namespace

AdRequestHandler* AdRequestHandler::GetInstance() {
    if (AdRequestHandler* live = _instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    AdRequestHandler* found = scene ? scene->FindObjectOfType<AdRequestHandler>() : nullptr;
    if (found) _instance = found;
    return found;
}

void AdRequestHandler::Awake() {
    // A look-up may have found this one before it woke.
    if (!_instance || IsRegistered()) {
        _instance = this;
        // A new run of the game: the cooldown lives in memory only.
        LastRewardedAdViewedTime = kCooldownSeconds + 1;
        scene().DontDestroyOnLoad(&object());
    } else if (!IsRegistered()) {
        scene().Destroy(&object());
    }
}

void AdRequestHandler::Start() {
    if (!IsRegistered()) return;
    _adServiceAppKey = AdServiceAppKey::kValue;
    StartRoutine(InitializeAdService(), "InitializeAdService");
}

bool AdRequestHandler::AgeKnown() const {
    return _ageAnswer || !waitForAgeAnswer || ff::PlayerPrefs()->GetInt(kAgeAskedKey, 0) != 0;
}

ff::Routine AdRequestHandler::InitializeAdService() {
    while (!AgeKnown())
        co_await ff::NextFrame();
    if (_ageAnswer)
        SetChildDirected(*_ageAnswer);
    else
        SetChildPreference();
    co_await ff::WaitForSeconds(kInitialiseDelaySeconds);
    try {
        Service().Init(_adServiceAppKey, {kRewardedAdUnit});
    } catch (...) {
        ff::LogCaught("the ad service's start", "no video is offered");
    }
    _initialised = true;
    AttachRewardCallbackEvent();
}

void AdRequestHandler::Initialise(bool childDirected) {
    _ageAnswer = childDirected;
    SetChildDirected(childDirected);
}

void AdRequestHandler::SetChildPreference() {
    SetChildDirected(ff::PlayerPrefs()->GetInt(kAgeBelowThirteenKey, 1) == 1);
}

void AdRequestHandler::SetChildDirected(bool childDirected) {
    _childDirected = childDirected;
    try {
        Service().SetMetaData(kChildDirectedKey, childDirected ? "true" : "false");
    } catch (...) {
        ff::LogCaught("telling the ad service the player's age", "the game goes on");
    }
}

void AdRequestHandler::AttachRewardCallbackEvent() {
    // The handlers may run on the service's own threads: they only leave a
    // note for the next frame, and keep the notes alive by themselves.
    if (!_reports) _reports = std::make_shared<RewardedVideoInbox>();
    try {
        Service().AddRewardedVideoClosedHandler([reports = _reports] { reports->OnRewardedVideoClosed(); });
        Service().AddRewardedVideoRewardedHandler(
            [reports = _reports](const ff::RewardedVideoPlacement&) { reports->OnRewardedVideoRewarded(); });
    } catch (...) {
        ff::LogCaught("listening to the ad service", "no video pays");
    }
}

bool AdRequestHandler::HasRewardAdLoaded() {
    if (!(LastRewardedAdViewedTime > kCooldownSeconds)) return false;
    try {
        return Service().IsRewardedVideoAvailable();
    } catch (...) {
        ff::LogCaught("asking the ad service for a video", "none is offered");
        return false;
    }
}

void AdRequestHandler::PlayRewardAd(RewardCallback callback) {
    if (LastRewardedAdViewedTime < kCooldownSeconds) return;
    // A closed video still waiting for a late reward is ruled now: its caller
    // hears once, and the new show's reports are never taken for its own.
    if (_toRunUpdate) DeliverOutcome(RewardCallbackData::NotEarned);
    earned = false;
    _callbackMethod = std::move(callback);
    bool available = false;
    try {
        available = Service().IsRewardedVideoAvailable();
    } catch (...) {
        ff::LogCaught("asking the ad service for a video", "none is shown");
    }
    if (!available) return;
    LastRewardedAdViewedTime = 0;
    AnalyticsEventsManager::RewardedAdViewed();
    // Reports of an earlier video that came after its end belong to nobody.
    if (_reports) _reports->Take();
    try {
        Service().ShowRewardedVideo();
        _showing = true;
    } catch (...) {
        ff::LogCaught("showing a video", "none is shown");
    }
}

void AdRequestHandler::Update() {
    if (!IsRegistered()) return;
    const bool closedBefore = _toRunUpdate;
    if (_reports) {
        // Only the video on screen has an outcome to deliver; a report after
        // its end, or without one, changes nothing, so a video pays at most once.
        const auto reports = _reports->Take();
        if (_showing) {
            earned = earned || reports.rewarded;
            _toRunUpdate = _toRunUpdate || reports.closed;
        }
    }
    if (_toRunUpdate) {
        if (earned) {
            DeliverOutcome(RewardCallbackData::Earned);
        } else if (closedBefore) {
            // The frame that read the close does not count: its time passed
            // before the close was seen.
            ++_graceFrames;
            _graceSeconds += ff::Time::unscaledDeltaTime;
            if (_graceFrames >= kLateRewardGraceFrames && _graceSeconds + 1e-9 >= kLateRewardGraceSeconds)
                DeliverOutcome(RewardCallbackData::NotEarned);
        }
    }
    LastRewardedAdViewedTime += float(ff::Time::deltaTime);
}

void AdRequestHandler::DeliverOutcome(RewardCallbackData outcome) {
    earned = false;
    _toRunUpdate = false;
    _graceFrames = 0;
    _graceSeconds = 0;
    _showing = false;
    try {
        if (_callbackMethod) _callbackMethod(outcome);
    } catch (...) {
        ff::LogCaught("the game's answer to a video", "the video's outcome is dropped");
    }
}

void AdRequestHandler::OnApplicationPause(bool paused) {
    if (!IsRegistered()) return;
    _paused = paused;
    try {
        Service().OnApplicationPause(paused);
    } catch (...) {
        ff::LogCaught("telling the ad service of a pause", "the game goes on");
    }
}
