#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/LayoutGroup.h"

namespace ff {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, filling rows left to right from the upper
// left corner. The block of cells is aligned inside the padded rect.
class GridLayoutGroup : public LayoutGroup {
    FF_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns for a number of children in a rect of the given width.
    int ColumnsFor(int count, float width) const;

    void Arrange(Object& self, Vec2 size) const override;
    Vec2 PreferredSize(const Object& self, Vec2 size) const override;
};

} // namespace ff
