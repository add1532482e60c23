#include "services/RewardedVideoOverlay.h"

#include <string>

#include "platform/runtime/Input.h"
#include "platform/runtime/Object.h"
#include "platform/services/LocalRewardedVideoService.h"

ff::LocalRewardedVideoService* RewardedVideoOverlay::LocalVideo() {
    return dynamic_cast<ff::LocalRewardedVideoService*>(&ff::RewardedVideoService::Current());
}

void RewardedVideoOverlay::OnCloseVideoPressed() {
    if (ff::LocalRewardedVideoService* video = LocalVideo()) video->Close();
}

// After Update and the delayed calls, so a video started this frame is on
// screen in this frame's picture.
void RewardedVideoOverlay::LateUpdate() {
    ff::LocalRewardedVideoService* video = LocalVideo();
    if (video && video->showing() && ff::Input::GetKeyDown(ff::Key::Back)) video->Close();
    const bool showing = video && video->showing();
    if (videoScreen && videoScreen->activeSelf() != showing) videoScreen->SetActive(showing);
    if (!showing) return;
    const bool done = video->rewardReported();
    if (txtCountdown) txtCountdown->text = done ? "" : std::to_string(video->secondsLeft());
    if (imgCountdownRing) imgCountdownRing->fillAmount = video->progress();
    if (imgVideoDone && imgVideoDone->activeSelf() != done) imgVideoDone->SetActive(done);
}

void RewardedVideoOverlay::RemapRefs(const ff::RefRemapper& map) {
    map(videoScreen);
    map(txtCountdown);
    map(imgCountdownRing);
    map(imgVideoDone);
    map(btnCloseVideo);
}
