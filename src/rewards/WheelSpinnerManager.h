#pragma once

#include "core/LinkGuard.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"

// The prize wheel's popup: a spin gives the wheel's body a random kick, a
// drag that ramps up over five seconds brings it to rest, and it ticks as it
// turns — timed ticks while fast, then the pointer's own as each peg passes.
// At rest the segment under the pointer is paid (WheelRewardResult). A video
// watched to the end gives one more spin.
class WheelSpinnerManager : public ff::Behaviour {
    FF_COMPONENT(WheelSpinnerManager)

    static inline ff::Ref<WheelSpinnerManager> Instance;
    static WheelSpinnerManager* GetInstance();

    // Above this speed (degrees per second) the manager times the ticks;
    // below it the pointer ticks for each peg that passes.
    static constexpr float kTimedTickSpeed = 200;
    static constexpr double kDragRampSeconds = 5;

    ff::Ref<ff::Rigidbody2D> WheelRigidBody;
    float SpinForce = 12;
    float DampingRate = 2;
    float TickSoundTimeScale = 4.5f;
    ff::Ref<ff::AudioSource> _thisAudioSource;
    ff::Ref<ff::Object> SpinnerObject;
    ff::Ref<ff::Button> SpinButton;
    ff::Ref<ff::Button> SpinAgainButton;
    ff::Ref<ff::Object> WinClaimObject;
    ff::Ref<ff::Object> WinAnimAdNotAvailableText;

    // True from a spin until its result is taken.
    bool spinning() const { return _spinning; }

    void ShowSpinner();
    void SpinPressed();
    void SpinAgainPressed();
    // The outcome of the video asked for by SpinAgainPressed.
    void AdViewedForSpinAgain(bool earned);
    void CloseSpinner();
    // The close control: ignored while the wheel turns, so a result is never
    // taken out of sight.
    void CloseButtonPressed();
    // The same for the back key, which has passed the input gate already.
    void CloseUnlessSpinning();

    void Awake() override;
    void Start() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    ff::Routine DragRamp();
    ff::Routine TickSound();
    void OnSpinAgainVideoFinished(bool isCompleted);
    // Whether a video could be shown now for one more spin.
    static bool VideoReadyForSpinAgain();

    bool _spinning = false;
    bool _awaitingSpinAgainVideo = false;
};
