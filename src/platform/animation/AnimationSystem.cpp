#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"

namespace ff {

void AnimationSystem::Present(Scene& scene) {
    bool animated = false;
    // Stepping writes poses only; no callback can add or remove animators
    // while this runs.
    for (Animator* a : Animator::LiveAnimators())
        if (&a->object().scene() == &scene) animated |= a->Step();
    _animated = animated;
}

} // namespace ff
