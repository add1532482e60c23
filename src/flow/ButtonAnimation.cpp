#include "flow/ButtonAnimation.h"

#include "audio/AudioController.h"
#include "platform/animation/Animator.h"

void ButtonAnimation::Awake() {
    thisButton = GetComponent<ff::Button>();
    if (!GetComponent<ff::Animator>()) doAnimate = false;
}

void ButtonAnimation::Start() {
    if (!thisButton) return;
    thisButton->onClick.AddListener([self = ff::Ref<ButtonAnimation>(this)] {
        if (self) self->OnTapped();
    });
}

void ButtonAnimation::OnTapped() {
    // The button's own action may just have closed its screen; a press kept
    // for later would play when the screen opens again.
    if (doAnimate)
        if (auto* animator = GetComponent<ff::Animator>(); animator && animator->isActiveAndEnabled())
            animator->SetTrigger("Press");
    if (!clicks) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonClickSound();
}
