/*
 * One algorithm serves rows and columns by working on a main axis, along which children follow
 * each other, and a cross axis. Arrange first sums the children's own lengths, then shares out the
 * spare length and places each child in its slot. PreferredSize makes the same sum without any
 * expansion.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/runtime/Object.h"

namespace ff {

namespace {
// Picks the main component of a vector; passing the negated flag picks the cross one. This
// overload is writable, for building a child's size.
float& Along(Vec2& v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Along(const Vec2& v, bool vertical) {
    return vertical ? v.y : v.x;
}
} // namespace

void HorizontalOrVerticalLayoutGroup::Arrange(Object& self, Vec2 size) const {
    const bool v = _vertical;
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const float innerMain = Along(inner, v), innerCross = Along(inner, !v);
    const bool controlMain = v ? childControlHeight : childControlWidth;
    const bool controlCross = v ? childControlWidth : childControlHeight;
    const bool expandMain = v ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = v ? childForceExpandWidth : childForceExpandHeight;
    // Fractions along each axis, measured from the start (left, top).
    const float alignMain = v ? AnchorFractionFromTop(childAlignment) : AnchorFractionX(childAlignment);
    const float alignCross = v ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);

    int count = 0;
    float preferred = 0;
    for (auto& c : self.children())
        if (Takes(*c)) {
            preferred += Along(c->rect.sizeDelta, v);
            ++count;
        }
    if (count == 0) return;
    const float gaps = spacing * float(count - 1);
    // Inner length 400, three children of 100 and spacing 20: (400 - 300 - 40) / 3 = 20 extra
    // each. Never negative, so children that don't fit keep their own length instead of shrinking.
    const float extra = expandMain ? std::max(0.0f, innerMain - preferred - gaps) / float(count) : 0;
    const float used = preferred + extra * float(count) + gaps;
    // Space still left, as when nothing expands, is split by the alignment. When the children
    // overflow, the clamp keeps the first one at the padding and the excess runs off the far end.
    float cursor = (v ? padding.top : padding.left) + std::max(0.0f, innerMain - used) * alignMain;

    for (auto& c : self.children()) {
        if (!Takes(*c)) continue;
        const Vec2 own = c->rect.sizeDelta;
        const float slot = Along(own, v) + extra;
        const float mainSize = controlMain ? slot : Along(own, v);
        // Filling the cross axis takes both flags; with either one off the child keeps its own
        // size and is aligned below.
        const float crossSize = controlCross && expandCross ? innerCross : Along(own, !v);
        // A child that doesn't fill its slot is aligned inside it: slot 120, size 100 and fraction
        // 0.5 shift it by 10.
        const float mainPos = cursor + (slot - mainSize) * alignMain;
        const float crossPos = (v ? padding.left : padding.top) + (innerCross - crossSize) * alignCross;
        Vec2 childSize;
        Along(childSize, v) = mainSize;
        Along(childSize, !v) = crossSize;
        if (v)
            Place(*c, crossPos, mainPos, childSize);
        else
            Place(*c, mainPos, crossPos, childSize);
        // Steps by the slot, not the child's size, so the extra length stays with its child.
        cursor += slot + spacing;
    }
}

// The current size is ignored: lengths add up along the main axis, and the largest child decides
// the other.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const Object& self, Vec2) const {
    float main = 0, cross = 0;
    int count = 0;
    for (auto& c : self.children())
        if (Takes(*c)) {
            main += Along(c->rect.sizeDelta, _vertical);
            cross = std::max(cross, Along(c->rect.sizeDelta, !_vertical));
            ++count;
        }
    if (count > 1) main += spacing * float(count - 1);
    const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return _vertical ? Vec2{cross + pad.x, main + pad.y} : Vec2{main + pad.x, cross + pad.y};
}

} // namespace ff
