/*
 * Acts out a rewarded video with counters in microseconds that Advance moves: a load runs down,
 * ShowRewardedVideo starts the play, the reward is reported at the video's end and the closing a
 * little later. Init starts the first load and EndShow each following one. Handlers run on the
 * Worker's own thread, while the caller of Advance or Close waits until they have returned.
 */
#include "platform/services/LocalRewardedVideoService.h"

#include "platform/base/CaughtError.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ff {

// The thread the outcome events are raised on, and the handlers it calls.
class LocalRewardedVideoService::Worker {
public:
    Worker() : _thread([this] { Run(); }) {}
    ~Worker() {
        {
            // Set under the lock, so Run cannot miss it between testing its condition and going to
            // sleep.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    void AddClosed(ClosedHandler handler) {
        std::lock_guard lock(_mutex);
        _closed.push_back(std::move(handler));
    }
    void AddRewarded(RewardedHandler handler) {
        std::lock_guard lock(_mutex);
        _rewarded.push_back(std::move(handler));
    }

    void RaiseClosed() {
        Raise([this] {
            for (auto& handler : Snapshot(_closed))
                handler();
        });
    }
    void RaiseRewarded(const RewardedVideoPlacement& placement) {
        Raise([this, placement] {
            for (auto& handler : Snapshot(_rewarded))
                handler(placement);
        });
    }

private:
    // Handlers are called from a copy with the mutex free, so one may add another handler without
    // a deadlock; the added one is called from the next report on.
    template <class Handler> std::vector<Handler> Snapshot(const std::vector<Handler>& handlers) {
        std::lock_guard lock(_mutex);
        return handlers;
    }

    // Hands the job to the worker and returns once it has run.
    void Raise(std::function<void()> job) {
        std::unique_lock lock(_mutex);
        // Jobs run in the order posted, so a count of finished jobs is enough: after four jobs
        // this ticket is 5, and the wait ends when _finished reaches 5. Must not be called from a
        // handler, as the worker would then wait for itself.
        const uint64_t ticket = ++_posted;
        _jobs.push_back(std::move(job));
        _wake.notify_all();
        _done.wait(lock, [&] { return _finished >= ticket || _stopping; });
    }

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
            // Awake with no job means stopping; jobs still queued are run before the thread ends.
            if (_jobs.empty()) return;
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            // The job takes this same mutex in Snapshot, so it must be free here.
            lock.unlock();
            // A handler that fails is the game's fault, not the video's: the
            // service goes on.
            try {
                job();
            } catch (...) {
                LogCaught("a handler of a video's report", "the video service goes on");
            }
            lock.lock();
            // Counted even when a handler threw, or Raise would go on waiting.
            ++_finished;
            _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::deque<std::function<void()>> _jobs;
    std::vector<ClosedHandler> _closed;
    std::vector<RewardedHandler> _rewarded;
    uint64_t _posted = 0, _finished = 0;
    bool _stopping = false;
    // Declared last, so the mutex, conditions and queue exist before Run starts using them.
    std::thread _thread;
};

LocalRewardedVideoService::LocalRewardedVideoService(RewardedVideoSupply supply)
    : _supply(supply), _worker(std::make_unique<Worker>()) {}

LocalRewardedVideoService::~LocalRewardedVideoService() = default;

void LocalRewardedVideoService::SetMetaData(const std::string& key, const std::string& value) {
    _metaData[key] = value;
}

std::optional<std::string> LocalRewardedVideoService::MetaData(const std::string& key) const {
    auto it = _metaData.find(key);
    if (it == _metaData.end()) return std::nullopt;
    return it->second;
}

void LocalRewardedVideoService::Init(const std::string& /*appKey*/, const std::vector<std::string>& adUnits) {
    // Only the first call counts. If its list lacks kRewardedUnit, no video ever loads.
    if (_initialised) return;
    _initialised = true;
    _hasRewardedUnit = std::find(adUnits.begin(), adUnits.end(), kRewardedUnit) != adUnits.end();
    LoadNext();
}

void LocalRewardedVideoService::LoadNext() {
    if (_hasRewardedUnit && _supply == RewardedVideoSupply::Local) _loadLeft = kLoadMicros;
}

bool LocalRewardedVideoService::IsRewardedVideoAvailable() {
    return _loaded && !_showing;
}

void LocalRewardedVideoService::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) return;
    // The loaded video is used up by showing it; the next load starts only in EndShow.
    _loaded = false;
    _showing = true;
    _rewardReported = false;
    _played = 0;
}

void LocalRewardedVideoService::OnApplicationPause(bool paused) {
    _paused = paused;
}

void LocalRewardedVideoService::AddRewardedVideoClosedHandler(ClosedHandler handler) {
    if (handler) _worker->AddClosed(std::move(handler));
}

void LocalRewardedVideoService::AddRewardedVideoRewardedHandler(RewardedHandler handler) {
    if (handler) _worker->AddRewarded(std::move(handler));
}

void LocalRewardedVideoService::Advance(double realSeconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (_paused || !(realSeconds > 0)) return;
    // The cap bounds a step to 3600000000 microseconds, so even an infinite time converts to a
    // valid integer.
    const int64_t step = std::llround(std::min(realSeconds, 3600.0) * 1e6);
    // A negative _loadLeft means no load is running.
    if (_loadLeft >= 0) {
        _loadLeft -= step;
        if (_loadLeft <= 0) {
            _loadLeft = -1;
            _loaded = true;
        }
    }
    if (!_showing) return;
    _played += step;
    if (!_rewardReported && _played >= kVideoMicros) {
        _rewardReported = true;
        _worker->RaiseRewarded({kRewardedUnit, "coins", 1});
    }
    // One long step can pass both marks; the reward is still reported before the closing.
    if (_rewardReported && _played >= kVideoMicros + kCloseAfterEndMicros) EndShow();
}

void LocalRewardedVideoService::Close() {
    if (_showing) EndShow();
}

void LocalRewardedVideoService::EndShow() {
    // The state is settled before the handlers run: they see the video as ended and the next load
    // as begun.
    _showing = false;
    LoadNext();
    _worker->RaiseClosed();
}

int LocalRewardedVideoService::secondsLeft() const {
    if (!_showing || _played >= kVideoMicros) return 0;
    // Rounds up, so the countdown shows 1 until the very end: 1 microsecond left gives 1, and
    // 1000001 give 2.
    return int((kVideoMicros - _played + 999'999) / 1'000'000);
}

float LocalRewardedVideoService::progress() const {
    if (!_showing) return 0;
    // Capped, so it stays at 1 between the video's end and its closing.
    return float(std::min(_played, kVideoMicros)) / float(kVideoMicros);
}

} // namespace ff
