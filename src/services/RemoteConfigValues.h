#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"

namespace ff {
struct RemoteConfigFetchResponse;
}

// The game's values set from outside: the level count at which the review is
// asked, the newest published version with its compulsory flag, and two
// advertising values kept for later. Fetched once per process and cached in
// the preferences, so a launch starts from the last values known; a
// published version other than the installed one opens the update prompt.
class RemoteConfigValues : public ff::Behaviour {
    FF_COMPONENT(RemoteConfigValues)

    // Remote keys and preferences keys alike.
    static constexpr const char* _askForReviewAfterLevel = "AskReviewAtLevel";
    static constexpr const char* _AppUpdateCompulsory = "UpdateCompulsary";
    static constexpr const char* _LatestAppVersion = "LatestAppVersion";
    static constexpr const char* _showBannerAd = "ShowBannerAd";
    static constexpr const char* _interstitialDisplayTimeGap = "InterstitialAdTimeGap";

    static constexpr int kDefaultAskForReviewAtLevel = 8;
    static constexpr int kDefaultInterstitialSeconds = 60;

    static inline int AskForReviewAtLevel = kDefaultAskForReviewAtLevel;
    static inline bool UpdateAppCompulsory = false;
    static inline bool ToShowBannerAd = false;
    static inline int ShowInterstitialAfterSeconds = kDefaultInterstitialSeconds;
    std::string CurrentAppVersion;
    std::string LatestAppVersion;

    // A review flow failed: ask again at `val` (until the next fetch).
    static void AskReviewFailed(int val);
    // Fetch completed, however it went.
    void SetConfigVariables(const ff::RemoteConfigFetchResponse& response);
    // Whether this instance is the one that read the values (later ones do nothing).
    bool readValues() const { return _readValues; }

    // A new game starts as a new process does: nothing read yet.
    static void ResetForNewLaunch();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool _askedOnce = false;
    bool _readValues = false;
    int _fetchSubscription = 0;
};
