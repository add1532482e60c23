/*
 * Enabling restarts the alpha at 0, and Update then moves it by each frame's share of the
 * duration, a pending fade-out taking precedence over the fade-in.
 */
#include "platform/ui/FadeIn.h"

#include <algorithm>

#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace ff {

void FadeIn::OnEnable() {
    _openedInFrame = Time::frameCount;
    _fadeOutSeconds = 0;
    SetAlpha(0);
}

void FadeIn::FadeOut(float over) {
    if (over <= 0) {
        SetAlpha(0);
        return;
    }
    _fadeOutSeconds = over;
}

void FadeIn::Update() {
    if (_fadeOutSeconds > 0) {
        SetAlpha(std::max(0.0f, _shown - float(Time::deltaTime) / _fadeOutSeconds));
        return;
    }
    // Whatever opened the screen fills it in during the frames that follow.
    if (_shown >= 1 || Time::frameCount == _openedInFrame) return;
    // At 0.15 seconds, a 0.03 second frame adds 0.2; a duration of zero goes straight to opaque
    // instead of dividing by it.
    SetAlpha(seconds > 0 ? std::min(1.0f, _shown + float(Time::deltaTime) / seconds) : 1.0f);
}

void FadeIn::SetAlpha(float alpha) {
    _shown = alpha;
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = alpha;
}

} // namespace ff
