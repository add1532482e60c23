#include "services/RewardedVideoOverlay.h"

#include <string>

#include "core/InputManager.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Object.h"
#include "platform/services/LocalRewardedVideoService.h"

ff::LocalRewardedVideoService* RewardedVideoOverlay::LocalVideo() {
    return dynamic_cast<ff::LocalRewardedVideoService*>(&ff::RewardedVideoService::Current());
}

bool RewardedVideoOverlay::VideoOnScreen() {
    const ff::LocalRewardedVideoService* video = LocalVideo();
    return video && video->showing();
}

void RewardedVideoOverlay::OnCloseVideoPressed() {
    ff::LocalRewardedVideoService* video = LocalVideo();
    if (!video || !video->showing()) return;
    // Through the game's input gate, so a second tap of a double tap does not
    // land on the screen the video uncovers.
    if (InputManager* gate = InputManager::Instance(); gate && !gate->canInput(0.25f, true)) return;
    video->Close();
}

// After Update and the delayed calls, so a video started this frame is on
// screen in this frame's picture.
void RewardedVideoOverlay::LateUpdate() {
    ff::LocalRewardedVideoService* video = LocalVideo();
    if (video && video->showing() && ff::Input::GetKeyDown(ff::Key::Back)) OnCloseVideoPressed();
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
