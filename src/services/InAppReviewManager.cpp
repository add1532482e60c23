#include "services/InAppReviewManager.h"

#include <climits>

#include "platform/base/CaughtError.h"
#include "platform/runtime/Scene.h"
#include "platform/services/Device.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StoreReviewService.h"
#include "services/GameManagerOrvane.h"
#include "services/RemoteConfigValues.h"

namespace {

// An error code for a service call that threw instead of answering.
constexpr int kServiceFailed = -1;

bool Online() {
    return ff::Device::Current().internetReachability() != ff::InternetReachability::NotReachable;
}

// The completion of one asynchronous service call, shared with the service's
// callback so that a callback arriving after the routine ended touches
// nothing of the manager.
template <class Result> struct Completion {
    bool done = false;
    Result result{};
};

} // namespace

int InAppReviewManager::NextCount() const {
    return _totalgamesPlayed < INT_MAX ? _totalgamesPlayed + 1 : INT_MAX;
}

void InAppReviewManager::ResetForNewLaunch() {
    _thisGameCounted = false;
    _hasAskedReview = false;
}

void InAppReviewManager::Awake() {
    if (!Instance) Instance = this;
}

InAppReviewManager* InAppReviewManager::GetInstance() {
    if (InAppReviewManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<InAppReviewManager>() : nullptr;
    return Instance.get();
}

void InAppReviewManager::Start() {
    Instance = this;
    if (_thisGameCounted) return;
    _thisGameCounted = true;
    ff::PrefsStore& prefs = *ff::PlayerPrefs();
    // A count below zero was never written by the game: it reads as never stored.
    const int stored = prefs.GetInt(kLaunchCountKey, 0);
    _totalgamesPlayed = stored >= 0 ? stored : 0;
    prefs.SetInt(kLaunchCountKey, _totalgamesPlayed < INT_MAX ? _totalgamesPlayed + 1 : INT_MAX);
}

void InAppReviewManager::CheckForRateUs() {
    const int count = GameManagerOrvane::TotalGamesPlayed;
    _totalgamesPlayed = count;
    if (count == RemoteConfigValues::AskForReviewAtLevel) {
        // The configured count asks even after a review flow has run.
        if (!Online()) return;
    } else {
        const bool periodic = count >= 11 && count % 8 == 0;
        if (!periodic || !Online() || ff::PlayerPrefs()->GetInt(_hasAskedBefore, 0) == 1) return;
    }
    if (_hasAskedReview) return;
    _hasAskedReview = true;
    StartRoutine(StartReviewProcess(), "StartReviewProcess");
}

void InAppReviewManager::AskReviewManually() {
    StartRoutine(StartReviewProcess(), "StartReviewProcess");
}

ff::Routine InAppReviewManager::StartReviewProcess() {
    _reviewManager = &ff::StoreReviewService::Current();

    auto request = std::make_shared<Completion<ff::ReviewRequestResult>>();
    try {
        _reviewManager->RequestReviewFlow([request](const ff::ReviewRequestResult& result) {
            request->result = result;
            request->done = true;
        });
    } catch (...) {
        ff::LogCaught("the store review's request", "the review is not asked for");
        request->result = {kServiceFailed, nullptr};
        request->done = true;
    }
    // Named: a condition that owns something is handed to WaitUntil by name.
    const auto requestDone = [request] { return request->done; };
    co_await ff::WaitUntil(requestDone);
    if (request->result.errorCode != 0 || !request->result.info) {
        RemoteConfigValues::AskReviewFailed(NextCount());
        co_return;
    }

    _playReviewInfo = request->result.info;
    auto launch = std::make_shared<Completion<int>>();
    try {
        _reviewManager->LaunchReviewFlow(*_playReviewInfo, [launch](int errorCode) {
            launch->result = errorCode;
            launch->done = true;
        });
    } catch (...) {
        ff::LogCaught("the store review's launch", "the review is not asked for");
        launch->result = kServiceFailed;
        launch->done = true;
    }
    const auto launchDone = [launch] { return launch->done; };
    co_await ff::WaitUntil(launchDone);
    _playReviewInfo.reset();
    if (launch->result == 0)
        ff::PlayerPrefs()->SetInt(_hasAskedBefore, 1);
    else
        RemoteConfigValues::AskReviewFailed(NextCount());
}
