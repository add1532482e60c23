/*
 * Loads the cached values first, then asks the remote service for newer ones and takes them over
 * when the fetch completes. The working values are static, so other code reads them without an
 * instance, while the two version strings belong to the instance that did the reading. Fetched
 * values go back into the preferences for the next launch, except the published version, which is
 * compared with the installed one straight away.
 */
#include "services/RemoteConfigValues.h"

#include "core/GameVersion.h"
#include "platform/base/CaughtError.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/RemoteConfigService.h"
#include "services/UpdateAppManager.h"

// The preferences are left alone, so the next Awake starts again from the cached values.
void RemoteConfigValues::ResetForNewLaunch() {
    _askedOnce = false;
    AskForReviewAtLevel = kDefaultAskForReviewAtLevel;
    UpdateAppCompulsory = false;
    ToShowBannerAd = false;
    ShowInterstitialAfterSeconds = kDefaultInterstitialSeconds;
}

void RemoteConfigValues::Awake() {
    // A later instance leaves here before subscribing, so its version strings stay empty and its
    // destruction has nothing to undo.
    if (_askedOnce) return;
    _askedOnce = true;
    _readValues = true;
    ff::PrefsStore& prefs = *ff::PlayerPrefs();
    AskForReviewAtLevel = prefs.GetInt(_askForReviewAfterLevel, kDefaultAskForReviewAtLevel);
    UpdateAppCompulsory = prefs.GetInt(_AppUpdateCompulsory, 0) == 1;
    CurrentAppVersion = GameVersion::kText;
    ToShowBannerAd = prefs.GetInt(_showBannerAd, 0) == 1;
    // Until a fetch says otherwise the newest version counts as the installed one, so the two do
    // not differ.
    LatestAppVersion = CurrentAppVersion;

    // A failing service is as good as no service: the cached values stay.
    try {
        auto& service = ff::RemoteConfigService::Current();
        // Subscribing comes before the fetch, so a completion raised at once still finds its
        // handler.
        _fetchSubscription =
            service.SubscribeFetchCompleted([self = ff::Ref<RemoteConfigValues>(this)](const auto& response) {
                if (RemoteConfigValues* values = self.get()) values->SetConfigVariables(response);
            });
        service.FetchAsync({}, {});
    } catch (...) {
        ff::LogCaught("the remote values' fetch", "the cached values stay in force");
    }
}

void RemoteConfigValues::OnDestroy() {
    // Zero means no subscription was made, either because this instance did not read the values or
    // because subscribing threw.
    if (!_fetchSubscription) return;
    try {
        ff::RemoteConfigService::Current().UnsubscribeFetchCompleted(_fetchSubscription);
    } catch (...) {
        ff::LogCaught("leaving the remote values' fetch", "the game goes on");
    }
    _fetchSubscription = 0;
}

void RemoteConfigValues::SetConfigVariables(const ff::RemoteConfigFetchResponse&) {
    try {
        auto& service = ff::RemoteConfigService::Current();
        // A service that never brought any values (the first fetch failed,
        // or the desktop has no values file) leaves the cached ones in force
        // rather than overwriting them with the defaults.
        if (!service.HoldsConfiguration()) return;
        AskForReviewAtLevel = service.GetInt(_askForReviewAfterLevel, kDefaultAskForReviewAtLevel);
        // The fallback is the installed version, so a configuration without this key opens no
        // update prompt.
        LatestAppVersion = service.GetString(_LatestAppVersion, CurrentAppVersion);
        UpdateAppCompulsory = service.GetBool(_AppUpdateCompulsory, false);
        ToShowBannerAd = service.GetBool(_showBannerAd, false);
        ShowInterstitialAfterSeconds =
            service.GetInt(_interstitialDisplayTimeGap, kDefaultInterstitialSeconds);
    } catch (...) {
        ff::LogCaught("reading the fetched remote values", "the values stay as they were");
        return;
    }
    ff::PrefsStore& prefs = *ff::PlayerPrefs();
    prefs.SetInt(_askForReviewAfterLevel, AskForReviewAtLevel);
    // Flags are stored as 1 or 0, and Awake takes only exactly 1 as true.
    prefs.SetInt(_AppUpdateCompulsory, UpdateAppCompulsory ? 1 : 0);
    prefs.SetInt(_showBannerAd, ToShowBannerAd ? 1 : 0);
    prefs.SetInt(_interstitialDisplayTimeGap, ShowInterstitialAfterSeconds);

    // Any difference counts, older or newer: the published version is the
    // one players should have.
    if (CurrentAppVersion != LatestAppVersion)
        if (UpdateAppManager* prompt = UpdateAppManager::GetInstance())
            prompt->ShowUpdatePanel(UpdateAppCompulsory);
}

void RemoteConfigValues::AskReviewFailed(int val) {
    // Both copies change: the static one takes effect in this process, the stored one at the next
    // launch.
    AskForReviewAtLevel = val;
    ff::PlayerPrefs()->SetInt(_askForReviewAfterLevel, val);
}
