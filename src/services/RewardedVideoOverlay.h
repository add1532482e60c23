#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {
class LocalRewardedVideoService;
}

// The screen of the desktop's rewarded video, over everything the game
// shows: the countdown while it plays, a check mark once it has paid, and a
// close button. It follows the local video service each frame and draws
// nothing when another service (a phone's) shows its own.
class RewardedVideoOverlay : public ff::Behaviour {
    FF_COMPONENT(RewardedVideoOverlay)

    ff::Ref<ff::Object> videoScreen;
    ff::Ref<ff::Text> txtCountdown;
    ff::Ref<ff::Image> imgCountdownRing;
    ff::Ref<ff::Object> imgVideoDone;
    ff::Ref<ff::Button> btnCloseVideo;

    // The desktop's video covers the game; the back key is its own then.
    static bool VideoOnScreen();

    // The close button and the back key: the video ends at once.
    void OnCloseVideoPressed();

    void LateUpdate() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    static ff::LocalRewardedVideoService* LocalVideo();
};
