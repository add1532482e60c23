#pragma once

#include "platform/services/LinkGuard.h"

#include <functional>
#include <string>
#include <vector>

namespace ff {

// What a video's reward is, as the service reports it.
struct RewardedVideoPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// A rewarded-video mediation service, as the game uses one: metadata set
// before it starts, one initialisation with the application key and the ad
// units, then videos that load by themselves, are shown on request and
// report how they ended. The desktop runs the local stand-in; a phone build
// puts its mediation adapter here.
//
// The two outcome events may be raised on any thread, in either order, and
// the reward may come after the close: a handler must not touch game state
// directly but hand what it heard to the main loop.
class RewardedVideoService {
public:
    using ClosedHandler = std::function<void()>;
    using RewardedHandler = std::function<void(const RewardedVideoPlacement&)>;

    virtual ~RewardedVideoService() = default;

    // Kept by the service; values set before initialisation take effect with it.
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // Starts the full-screen video; nothing happens when none is ready.
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Raised once when a shown video's screen closes, watched to the end or not.
    virtual void AddRewardedVideoClosedHandler(ClosedHandler handler) = 0;
    // Raised when the viewer has earned the reward.
    virtual void AddRewardedVideoRewardedHandler(RewardedHandler handler) = 0;

    // The running host's service; one that never has a video until a host
    // sets one, so this is never null. Main thread only.
    static RewardedVideoService& Current();
    // Does not take ownership; pass nullptr before destroying the service.
    static void SetCurrent(RewardedVideoService* service);
};

} // namespace ff
