/*
 * Lays children out in equal cells, row by row. Arrange and PreferredSize both count the children
 * the layout takes and get their columns from ColumnsFor, so the measured size and the actual
 * placement agree as long as the width is the same.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Object.h"

namespace ff {

namespace {
int CountTaken(const Object& self, bool (*takes)(const Object&)) {
    int n = 0;
    for (auto& c : self.children())
        if (takes(*c)) ++n;
    return n;
}
} // namespace

int GridLayoutGroup::ColumnsFor(int count, float width) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return fixed;
    case GridConstraint::FixedRowCount:
        // Rounded up so that no child is left over: 7 children in 3 rows need 3 columns.
        return std::max(1, (count + fixed - 1) / fixed);
    case GridConstraint::Flexible:
        break;
    }
    const float inner = width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // n columns have only n - 1 gaps, so one spacing is added before dividing: inner width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3. The small addend keeps float rounding from
    // dropping a column that fits exactly, and at least one column is returned however narrow the
    // rect.
    return step > 0 ? std::max(1, int(std::floor((inner + spacing.x + 1e-3f) / step))) : 1;
}

void GridLayoutGroup::Arrange(Object& self, Vec2 size) const {
    const int count = CountTaken(self, &LayoutGroup::Takes);
    if (count == 0) return;
    const int columns = ColumnsFor(count, size.x);
    const int usedColumns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    const Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // A block wider than the padded rect makes this difference negative, so it overhangs according
    // to the alignment.
    const float left = padding.left + (inner.x - block.x) * AnchorFractionX(childAlignment);
    const float top = padding.top + (inner.y - block.y) * AnchorFractionFromTop(childAlignment);
    int i = 0;
    for (auto& c : self.children()) {
        if (!Takes(*c)) continue;
        const int col = i % columns, row = i / columns;
        Place(*c, left + col * (cellSize.x + spacing.x), top + row * (cellSize.y + spacing.y), cellSize);
        // Advances only for children taken, so skipped ones leave no empty cell.
        ++i;
    }
}

Vec2 GridLayoutGroup::PreferredSize(const Object& self, Vec2 size) const {
    const int count = CountTaken(self, &LayoutGroup::Takes);
    // Capped at the count, so unused columns add no width; with no children only the padding
    // remains.
    const int columns = count == 0 ? 0 : std::min(ColumnsFor(count, size.x), count);
    const int rows = columns == 0 ? 0 : (count + columns - 1) / columns;
    const auto extent = [](int n, float cell, float gap) { return n == 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {padding.left + padding.right + extent(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

} // namespace ff
