#include "platform/services/RewardedVideoService.h"

namespace ff {

namespace {

// Where no host has put a service: it takes everything and never has a video.
class NoRewardedVideos final : public RewardedVideoService {
public:
    void SetMetaData(const std::string&, const std::string&) override {}
    void Init(const std::string&, const std::vector<std::string>&) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo() override {}
    void OnApplicationPause(bool) override {}
    void AddRewardedVideoClosedHandler(ClosedHandler) override {}
    void AddRewardedVideoRewardedHandler(RewardedHandler) override {}
};

RewardedVideoService* g_current = nullptr;

} // namespace

RewardedVideoService& RewardedVideoService::Current() {
    static NoRewardedVideos none;
    return g_current ? *g_current : none;
}

void RewardedVideoService::SetCurrent(RewardedVideoService* service) {
    g_current = service;
}

} // namespace ff
