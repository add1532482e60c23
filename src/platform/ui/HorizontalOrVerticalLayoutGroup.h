#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/LayoutGroup.h"

namespace ff {

// Children in one row (horizontal) or one column (vertical), in sibling order.
// Force-expand shares the spare length out between the children's slots;
// control-size makes each child fill its slot (across: the whole width or
// height when force-expanded, else the child's own size).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Arrange(Object& self, Vec2 size) const override;
    Vec2 PreferredSize(const Object& self, Vec2 size) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

} // namespace ff
