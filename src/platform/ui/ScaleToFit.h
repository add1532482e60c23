#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/runtime/Component.h"

namespace ff {

// Scales its object evenly, each frame before the layout, so that its rect
// (a fixed size at a point of its parent) fills as much of its parent's rect
// as it can, `margin` reference units clear of each side: a design made for
// one screen shape takes the room another shape gives. Never smaller than
// `least` times nor larger than `most` times its own size.
class ScaleToFit : public Behaviour {
    FF_COMPONENT(ScaleToFit)
public:
    float margin = 0;
    float least = 1;
    float most = 2;

    void LateUpdate() override;
};

} // namespace ff
