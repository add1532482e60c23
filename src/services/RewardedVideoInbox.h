#pragma once

#include "core/LinkGuard.h"

#include <mutex>

// What the video service's threads reported, waiting for the main loop. The
// service may raise its events on any thread and in either order; this is
// the only thing its handlers touch, so no game state is ever written off
// the main thread. Handlers hold it by a shared pointer, so a report that
// comes in after the game let go of it lands nowhere harmful.
class RewardedVideoInbox {
public:
    struct Reports {
        bool rewarded = false;
        bool closed = false;
    };

    // Any thread.
    void OnRewardedVideoRewarded() {
        std::lock_guard lock(_mutex);
        _pending.rewarded = true;
    }
    void OnRewardedVideoClosed() {
        std::lock_guard lock(_mutex);
        _pending.closed = true;
    }

    // Main loop: everything reported since the last call.
    Reports Take() {
        std::lock_guard lock(_mutex);
        Reports out = _pending;
        _pending = {};
        return out;
    }

private:
    std::mutex _mutex;
    Reports _pending;
};
