/*
 * Derives one even scale from the parent's rect size and the object's own unscaled sizeDelta.
 */
#include "platform/ui/ScaleToFit.h"

#include <algorithm>

#include "platform/runtime/Object.h"
#include "platform/ui/UiLayout.h"

namespace ff {

void ScaleToFit::LateUpdate() {
    Object* parent = object().parent();
    const Vec2 own = object().rect.sizeDelta;
    if (!parent || own.x <= 0 || own.y <= 0) return;
    const Vec2 room = RectSizeOf(*parent);
    if (room.x <= 0 || room.y <= 0) return;
    const float fit = std::min((room.x - 2 * margin) / own.x, (room.y - 2 * margin) / own.y);
    // std::clamp needs ordered bounds, so least wins over a smaller most; by default a fit of 0.8
    // gives 1.
    const float scale = std::clamp(fit, least, std::max(least, most));
    object().rect.localScale = {scale, scale};
}

} // namespace ff
