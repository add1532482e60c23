#pragma once

#include "platform/animation/LinkGuard.h"

#include "platform/runtime/Scene.h"

namespace ff {

// Steps every enabled Animator of the scene once per frame, in the
// presentation slot before the renderer (which is registered after it).
// Enabled animators keep themselves on a list, so a frame costs one pass over
// them with no search of the tree and no allocation.
class AnimationSystem : public SceneSystem {
public:
    void Present(Scene& scene) override;
    // Some animator moved its object's pose in the last frame: the screen
    // needs drawing again.
    bool animatedLastFrame() const { return _animated; }

private:
    bool _animated = false;
};

} // namespace ff
