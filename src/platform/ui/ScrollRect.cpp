#include "platform/ui/ScrollRect.h"

#include "platform/runtime/Object.h"

namespace ff {

namespace {
// The shift that keeps [lo, hi] covering [viewLo, viewHi], or pinned at the
// view's start edge when it is shorter. startAtHigh: the start edge is hi (top).
float Correction(float lo, float hi, float viewLo, float viewHi, bool startAtHigh) {
    if (hi - lo <= viewHi - viewLo) return startAtHigh ? viewHi - hi : viewLo - lo;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0;
}
} // namespace

Object* ScrollRect::viewportObject() const {
    return viewport ? viewport.get() : &object();
}

void ScrollRect::ScrollBy(Vec2 delta) {
    if (!content) return;
    if (horizontal) content->rect.anchoredPosition.x += delta.x;
    if (vertical) content->rect.anchoredPosition.y += delta.y;
}

void ScrollRect::ClampContent(const Rect& view, const Rect& c) const {
    if (!content) return;
    if (horizontal)
        content->rect.anchoredPosition.x += Correction(c.x, c.x + c.w, view.x, view.x + view.w, false);
    if (vertical)
        content->rect.anchoredPosition.y += Correction(c.y, c.y + c.h, view.y, view.y + view.h, true);
}

} // namespace ff
