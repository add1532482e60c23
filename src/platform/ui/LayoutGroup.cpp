/*
 * Shared child filter and placement arithmetic for layout groups.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/runtime/Object.h"

namespace ff {

bool LayoutGroup::Takes(const Object& child) {
    return child.activeSelf() && !child.destroyPending();
}

void LayoutGroup::Place(Object& child, float x, float yDown, Vec2 size) {
    RectTransform& r = child.rect;
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = size;
    // With y up, a 100 by 40 child, centre pivot, at (10, 20) lands at (60, -40).
    r.anchoredPosition = {x + size.x * r.pivot.x, -(yDown + size.y * (1 - r.pivot.y))};
}

} // namespace ff
