#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/base/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiBehaviour.h"

namespace ff {

class Object;

// A view onto a content object larger than it: dragging moves the content
// along the enabled axes, kept inside the viewport (content smaller than the
// viewport sits at its top-left). The viewport clips the content when drawn
// and for taps. The content must be a child of the viewport.
class ScrollRect : public UiBehaviour {
    FF_COMPONENT(ScrollRect)
public:
    Ref<Object> content;
    Ref<Object> viewport; // this object when not set
    bool horizontal = false;
    bool vertical = true;

    Object* viewportObject() const;
    // Moves the content by a distance in reference units (y up), along the
    // enabled axes; the next layout keeps it in range.
    void ScrollBy(Vec2 delta);
    // Keeps the content in range, given the viewport's rect and the content's
    // rect, both in the viewport's local frame.
    void ClampContent(const Rect& viewportRect, const Rect& contentRect) const;

    void RemapRefs(const RefRemapper& map) override {
        map(content);
        map(viewport);
    }
    UiRole uiRole() const override { return UiRole::ScrollRect; }
};

} // namespace ff
