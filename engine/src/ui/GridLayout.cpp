/*
 * Places the active child rectangles of a node in a grid of equal cells. layout() gathers the
 * children, takes the columns and rows from gridSize(), fits its own height if asked, and then
 * writes anchors, size and position to the children. Counting and placing both go through
 * placedChildren(), so the grid matches the list it is filled from. Values that already match are
 * not written again, so a settled grid stays untouched.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Inactive children and those without a RectTransform take no cell, so the others close up.
std::vector<RectTransform*> placedChildren(const Node* node) {
    std::vector<RectTransform*> out;
    for (Node* child : node->childrenView())
        if (child->activeSelf())
            if (RectTransform* rt = child->getComponent<RectTransform>()) out.push_back(rt);
    return out;
}
int ceilDiv(int a, int b) {
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    return b > 0 ? (a + b - 1) / b : 0;
}
}  // namespace

void GridLayout::describe(ClassInfo<GridLayout>& c) {
    c.property("cellSize", &GridLayout::cellSize)
        .property("spacing", &GridLayout::spacing)
        .property("startCorner", &GridLayout::startCorner)
        .property("startAxis", &GridLayout::startAxis)
        .property("constraint", &GridLayout::constraint)
        .property("constraintCount", &GridLayout::constraintCount)
        .property("childAlignment", &GridLayout::childAlignment)
        .property("padding", &GridLayout::setPadding)
        .property("fitHeight", &GridLayout::fitHeight);
}

void GridLayout::setPadding(const std::vector<float>& lrtb) {
    if (lrtb.size() != 4) {
        log::warn("ui", "grid layout: padding takes 4 numbers (left, right, top, bottom)");
        return;
    }
    // A list of the wrong length has returned above, keeping the old padding.
    std::copy(lrtb.begin(), lrtb.end(), padding);
}

int GridLayout::activeChildCount() const {
    return node() ? int(placedChildren(node()).size()) : 0;
}

Vec2 GridLayout::gridSize() const {
    const int n = activeChildCount();
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = std::max(1, ceilDiv(n, cols));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = std::max(1, ceilDiv(n, rows));
    } else {
        const RectTransform* rt = node() ? node()->getComponent<RectTransform>() : nullptr;
        const float width = rt ? rt->rect().width - padding[0] - padding[1] : 0;
        // Columns have one gap fewer than cells, so one spacing is added before dividing: width
        // 320, cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps such an exact fit from
        // rounding down to 2.
        cols = std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = std::max(1, ceilDiv(n, cols));
    }
    // A partly filled single row or column only takes the cells it uses.
    if (startAxis == Axis::Horizontal)
        cols = std::clamp(n, 1, cols);
    else
        rows = std::clamp(n, 1, rows);
    return {float(cols), float(rows)};
}

void GridLayout::layout() {
    RectTransform* own = node() ? node()->getComponent<RectTransform>() : nullptr;
    if (!own) return;
    const std::vector<RectTransform*> children = placedChildren(node());
    const Vec2 grid = gridSize();
    const int cols = int(grid.x), rows = int(grid.y);
    const Vec2 required{cols * cellSize.x + (cols - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    if (fitHeight) {
        const float height = required.y + padding[2] + padding[3];
        const Vec2 sd = own->sizeDelta();
        // With a height of 300 and a sizeDelta of -20 the anchors give 320; to reach 250 the new
        // sizeDelta must be -70.
        const float anchored = own->rect().height - sd.y;  // the part the anchors give
        if (std::abs(anchored + sd.y - height) > 0.01f) own->setSizeDelta({sd.x, height - anchored});
    }
    // Read after the height fit, since the alignment below needs the new height.
    const Rect r = own->rect();
    const int align = int(childAlignment);
    // Value 5 gives column 2 and row 1, so ax = 1 and ay = 0.5: right edge, middle height.
    const float ax = (align % 3) * 0.5f, ay = (align / 3) * 0.5f;  // 0 left / top .. 1 right / bottom
    const float startX = padding[0] + (r.width - padding[0] - padding[1] - required.x) * ax;
    const float startY = padding[2] + (r.height - padding[2] - padding[3] - required.y) * ay;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 columns filled row by row, child 4 lands at x = 1, y = 1.
        int x = startAxis == Axis::Horizontal ? int(i) % cols : int(i) / rows;
        int y = startAxis == Axis::Horizontal ? int(i) / cols : int(i) % rows;
        if (fromRight) x = cols - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        RectTransform* child = children[i];
        // A position places the pivot, not a corner, so the pivot's share of the cell is added.
        const Vec2 pivot = child->pivot();
        // Anchored to the top left corner of the grid's rectangle, y growing downwards.
        const Vec2 position{startX + x * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                            -(startY + y * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y)};
        // Anchors come first: only with both at one point is sizeDelta the whole cell size.
        if (!(child->anchorMin() == Vec2{0, 1}) || !(child->anchorMax() == Vec2{0, 1}))
            child->setAnchors({0, 1}, {0, 1});
        if (!(child->sizeDelta() == cellSize)) child->setSizeDelta(cellSize);
        if (!(child->anchoredPosition() == position)) child->setAnchoredPosition(position);
    }
}

}  // namespace engine::ui
