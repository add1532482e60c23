#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/RewardedVideoService.h"

// A mediation service whose reports the test raises, from threads of its own.
// It has a video once started, shows nothing, and reports only what the test
// asks for; while it lives it is the game's service.
class ScriptedVideoService final : public ff::RewardedVideoService {
public:
    enum class Report { Rewarded, Closed };

    ScriptedVideoService() { SetCurrent(this); }
    ~ScriptedVideoService() override {
        if (&Current() == this) SetCurrent(nullptr);
    }

    void SetMetaData(const std::string& key, const std::string& value) override {
        calls.push_back("metadata " + key + "=" + value);
    }
    void Init(const std::string& key, const std::vector<std::string>& units) override {
        calls.push_back("init");
        appKey = key;
        adUnits = units;
    }
    bool IsRewardedVideoAvailable() override { return !appKey.empty(); }
    void ShowRewardedVideo() override { ++shows; }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void AddRewardedVideoClosedHandler(ClosedHandler handler) override {
        std::lock_guard lock(_mutex);
        _closed.push_back(std::move(handler));
    }
    void AddRewardedVideoRewardedHandler(RewardedHandler handler) override {
        std::lock_guard lock(_mutex);
        _rewarded.push_back(std::move(handler));
    }

    void Raise(Report report) {
        std::lock_guard lock(_mutex);
        if (report == Report::Rewarded)
            for (auto& h : _rewarded)
                h({"rewardedvideo", "coins", 1});
        else
            for (auto& h : _closed)
                h();
    }
    // All on one worker thread, in order; or each on its own, all at once.
    void RaiseOnThreads(const std::vector<Report>& reports, bool threadEach) {
        std::vector<std::thread> threads;
        if (threadEach)
            for (Report r : reports)
                threads.emplace_back([this, r] { Raise(r); });
        else
            threads.emplace_back([this, reports] {
                for (Report r : reports)
                    Raise(r);
            });
        for (auto& t : threads)
            t.join();
    }

    std::vector<std::string> calls;
    std::string appKey;
    std::vector<std::string> adUnits;
    int shows = 0;

private:
    std::mutex _mutex;
    std::vector<ClosedHandler> _closed;
    std::vector<RewardedHandler> _rewarded;
};
