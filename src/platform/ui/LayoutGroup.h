#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/base/Math.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiBehaviour.h"

namespace ff {

class Object;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Arranges an object's active children inside its rect. The layout pass calls
// Arrange before it places the children, so a child's anchors, position and
// (when controlled) size are the group's to set. A child's own sizeDelta is
// its preferred size.
class LayoutGroup : public UiBehaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The object's rect size, in reference units.
    virtual void Arrange(Object& self, Vec2 size) const = 0;
    // The size that holds every child, given the object's current size.
    virtual Vec2 PreferredSize(const Object& self, Vec2 size) const = 0;

    UiRole uiRole() const override { return UiRole::LayoutGroup; }

protected:
    static bool Takes(const Object& child);
    // Puts a child's top-left corner at (x, yDown) from the parent's top-left.
    static void Place(Object& child, float x, float yDown, Vec2 size);
};

} // namespace ff
