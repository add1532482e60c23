/*
 * Runs the wheel popup from opening through spin, result and extra spin to closing. SpinPressed
 * kicks the body and starts two routines: DragRamp slows it, while TickSound makes the timed
 * ticks, detects the stop and hands over to WheelRewardResult. _spinning blocks a second spin and
 * the player's closing until then. _awaitingSpinAgainVideo ties a video's outcome to the opening
 * that asked for it, and closing clears it.
 */
#include "rewards/WheelSpinnerManager.h"

#include "audio/ProfileManager.h"
#include "core/InputManager.h"
#include "platform/base/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "rewards/PointerSoundPlay.h"
#include "rewards/RewardedVideoOffer.h"
#include "rewards/WheelRewardResult.h"
#include "services/AdRequestHandler.h"
#include "services/AnalyticsEventsManager.h"

WheelSpinnerManager* WheelSpinnerManager::GetInstance() {
    if (WheelSpinnerManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<WheelSpinnerManager>(true) : nullptr;
    return Instance.get();
}

void WheelSpinnerManager::Awake() {
    if (!Instance) Instance = this;
}

void WheelSpinnerManager::Start() {
    Instance = this;
    // A source assigned beforehand is kept; otherwise the one on this object is used.
    if (!_thisAudioSource) _thisAudioSource = GetComponent<ff::AudioSource>();
    if (WinAnimAdNotAvailableText) WinAnimAdNotAvailableText->SetActive(false);
}

void WheelSpinnerManager::ShowSpinner() {
    // A notice's pending close belongs to the last opening, not this one.
    CancelInvoke("CloseSpinner");
    if (SpinnerObject) {
        SpinnerObject->SetActive(true);
        SpinnerObject->SetAsLastSibling();
    }
    if (WinAnimAdNotAvailableText) WinAnimAdNotAvailableText->SetActive(false);
    if (SpinAgainButton) SpinAgainButton->object().SetActive(true);
    // Reopening during a turn must not offer a second spin.
    if (SpinButton) SpinButton->interactable = !_spinning;
}

void WheelSpinnerManager::SpinPressed() {
    if (_spinning || !WheelRigidBody) return;
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    _spinning = true;
    // With SpinForce at 12 the kick lies between 9 and 15. It has to stay positive, because
    // TickSound takes a speed of zero or less as a stopped wheel.
    const float r = ff::Random::Range(SpinForce - 3, SpinForce + 3);
    // The kick comes before the routines: TickSound reads the speed as it begins and would end the
    // spin on a wheel still at rest.
    WheelRigidBody->AddTorque(r, ff::ForceMode2D::Impulse);
    StartRoutine(DragRamp(), "DragRamp");
    StartRoutine(TickSound(), "TickSound");
    if (SpinButton) SpinButton->interactable = false;
    AnalyticsEventsManager::SpinnerClicked();
}

// Drag grows linearly with time: with DampingRate 2 it is 1 after 2.5 seconds and about 2 at the
// end. The last value stays on the body until the next spin starts again near zero.
ff::Routine WheelSpinnerManager::DragRamp() {
    double t = 0;
    while (t <= kDragRampSeconds) {
        t += ff::Time::deltaTime;
        if (WheelRigidBody) WheelRigidBody->SetAngularDrag(float(DampingRate / kDragRampSeconds * t));
        co_await ff::NextFrame();
    }
}

ff::Routine WheelSpinnerManager::TickSound() {
    double c = 0;
    // Off during the timed ticks and on once they end, so the two kinds of tick do not overlap.
    PointerSoundPlay::TestTrigger = false;
    const auto speed = [this] { return WheelRigidBody ? WheelRigidBody->angularVelocity() : 0.0f; };
    for (float w = speed(); w > kTimedTickSpeed; w = speed()) {
        c += ff::Time::deltaTime;
        // The gap shrinks as the speed grows: with a scale of 4.5 it is 0.1 seconds at 450 degrees
        // per second and 0.2 at 225.
        if (c >= TickSoundTimeScale * 10 / w) {
            c = 0;
            if (_thisAudioSource && _thisAudioSource->clip && ProfileManager::EffectsAudible())
                _thisAudioSource->PlayOneShot(_thisAudioSource->clip);
        }
        co_await ff::NextFrame();
    }
    PointerSoundPlay::TestTrigger = true;
    while (speed() > 0)
        co_await ff::NextFrame();
    // Cleared before the result is shown, so the close and spin-again controls answer from then
    // on. SpinButton stays disabled until an earned video or the next ShowSpinner.
    _spinning = false;
    if (WheelRewardResult* result = WheelRewardResult::GetInstance()) result->SpinStopped();
}

bool WheelSpinnerManager::VideoReadyForSpinAgain() { return RewardedVideoOffer::IsReady(); }

void WheelSpinnerManager::SpinAgainPressed() {
    if (_spinning || _awaitingSpinAgainVideo) return;
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (VideoReadyForSpinAgain()) {
        _awaitingSpinAgainVideo = true;
        // The callback holds a reference rather than a bare this, since the popup may be gone when
        // the video ends.
        RewardedVideoOffer::Play([self = ff::Ref<WheelSpinnerManager>(this)](bool earned) {
            if (WheelSpinnerManager* live = self.get()) live->OnSpinAgainVideoFinished(earned);
        });
        return;
    }
    if (WinAnimAdNotAvailableText) WinAnimAdNotAvailableText->SetActive(true);
    // Leaves the notice up for two seconds before closing.
    Invoke("CloseSpinner", 2);
}

void WheelSpinnerManager::OnSpinAgainVideoFinished(bool isCompleted) {
    // A wheel closed since it asked waits for nothing.
    if (!_awaitingSpinAgainVideo) return;
    _awaitingSpinAgainVideo = false;
    AdViewedForSpinAgain(isCompleted);
}

void WheelSpinnerManager::AdViewedForSpinAgain(bool earned) {
    if (earned) {
        if (WinClaimObject) WinClaimObject->SetActive(false);
        if (SpinButton) SpinButton->interactable = true;
        // Hidden after one earned video, so an opening gives one extra spin this way; ShowSpinner
        // brings it back.
        if (SpinAgainButton) SpinAgainButton->object().SetActive(false);
        AnalyticsEventsManager::AdViewedForSpinnerDouble();
        return;
    }
    // Without the reward the whole popup closes, not just the result.
    if (SpinnerObject) SpinnerObject->SetActive(false);
    if (WinClaimObject) WinClaimObject->SetActive(false);
}

void WheelSpinnerManager::CloseSpinner() {
    // A closed wheel waits for no video: a later one belongs to whoever asks next.
    _awaitingSpinAgainVideo = false;
    if (SpinnerObject) SpinnerObject->SetActive(false);
    if (WinClaimObject) WinClaimObject->SetActive(false);
}

void WheelSpinnerManager::CloseButtonPressed() {
    if (_spinning) return;
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    CloseUnlessSpinning();
}

void WheelSpinnerManager::CloseUnlessSpinning() {
    if (_spinning) return;
    // A close by hand drops the timed one, which would otherwise still fire.
    CancelInvoke("CloseSpinner");
    CloseSpinner();
}

const ff::CallTable* WheelSpinnerManager::Callables() const {
    // The name must match the string given to Invoke and CancelInvoke.
    static const ff::CallTable table = ff::CallTable::Of<WheelSpinnerManager>({
        {"CloseSpinner", &WheelSpinnerManager::CloseSpinner},
    });
    return &table;
}

void WheelSpinnerManager::RemapRefs(const ff::RefRemapper& map) {
    map(WheelRigidBody);
    map(_thisAudioSource);
    map(SpinnerObject);
    map(SpinButton);
    map(SpinAgainButton);
    map(WinClaimObject);
    map(WinAnimAdNotAvailableText);
}
