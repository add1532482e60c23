#pragma once

#include "platform/services/LinkGuard.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/RewardedVideoService.h"

namespace ff {

// Whether the local service ever has a video to show (--ads).
enum class RewardedVideoSupply { Local, None };

// The desktop's rewarded-video service: a five-second "video" that a player
// can watch to the end or close early. It keeps no screen of its own; the
// game draws it from the state read here. Its time is real time, moved by
// the host's frames (so headless, a script's waits), and stands still while
// the app is paused, as a video does in the background.
//
// Like a mediation service on a phone it raises its outcome events from a
// worker thread of its own. Each raise returns once the worker has called
// the handlers, so a headless run sees them in the same frame every time.
class LocalRewardedVideoService final : public RewardedVideoService {
public:
    static constexpr int64_t kVideoMicros = 5'000'000;
    // How long the finished video stays up before closing itself.
    static constexpr int64_t kCloseAfterEndMicros = 1'000'000;
    // A video loads this long after initialisation and after each close.
    static constexpr int64_t kLoadMicros = 1'000'000;
    static constexpr const char* kRewardedUnit = "rewardedvideo";

    explicit LocalRewardedVideoService(RewardedVideoSupply supply = RewardedVideoSupply::Local);
    ~LocalRewardedVideoService() override;
    LocalRewardedVideoService(const LocalRewardedVideoService&) = delete;
    LocalRewardedVideoService& operator=(const LocalRewardedVideoService&) = delete;

    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override;
    void AddRewardedVideoClosedHandler(ClosedHandler handler) override;
    void AddRewardedVideoRewardedHandler(RewardedHandler handler) override;

    // The host's frame step, with the real seconds since the last one.
    void Advance(double realSeconds);
    // The player closes the video: before its end that forfeits the reward.
    void Close();

    RewardedVideoSupply supply() const { return _supply; }
    bool initialised() const { return _initialised; }
    bool paused() const { return _paused; }
    bool showing() const { return _showing; }
    // The shown video has played to its end and its reward was reported.
    bool rewardReported() const { return _rewardReported; }
    // Whole seconds the shown video still runs (5 … 1), 0 once it ended.
    int secondsLeft() const;
    // How much of the shown video has played, 0 … 1.
    float progress() const;
    std::optional<std::string> MetaData(const std::string& key) const;

private:
    class Worker;
    void LoadNext();
    void EndShow();

    RewardedVideoSupply _supply;
    std::unique_ptr<Worker> _worker;
    std::map<std::string, std::string> _metaData;
    bool _initialised = false;
    bool _hasRewardedUnit = false;
    bool _paused = false;
    bool _loaded = false;
    int64_t _loadLeft = -1; // micros until the next video is ready; -1: none is loading
    bool _showing = false;
    bool _rewardReported = false;
    int64_t _played = 0;
};

} // namespace ff
