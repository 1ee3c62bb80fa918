// GridLayout: places the active children of its node (those with a RectTransform) in a grid
// of equal cells, in sibling order: filling rows from the start corner (or columns, with
// startAxis Vertical), with spacing between cells and padding inside the node's rectangle.
// The number of columns is fixed (FixedColumnCount), follows from a fixed number of rows
// (FixedRowCount) or from what fits in the width (Flexible). Children get anchors at the top
// left, the cell size as size and their cell's position; fitHeight also grows the node's own
// height (size-delta) to the rows, for a scroll view's content.
// Needs a RectTransform on its node. Lays out on enable and every update; layout() at once.
#pragma once
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/Math.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class GridLayout : public Cloneable<GridLayout> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    // Their names in templates (EnumNames.h).
    friend std::span<const EnumName> enumNames(Corner) {
        static constexpr EnumName kNames[] = {
            {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
        return kNames;
    }
    friend std::span<const EnumName> enumNames(Axis) {
        static constexpr EnumName kNames[] = {{"Horizontal", 0}, {"Vertical", 1}};
        return kNames;
    }
    friend std::span<const EnumName> enumNames(Constraint) {
        static constexpr EnumName kNames[] = {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
        return kNames;
    }
    friend std::span<const EnumName> enumNames(Align) {
        static constexpr EnumName kNames[] = {{"UpperLeft", 0},   {"UpperCenter", 1},  {"UpperRight", 2},
                                              {"MiddleLeft", 3},  {"MiddleCenter", 4}, {"MiddleRight", 5},
                                              {"LowerLeft", 6},   {"LowerCenter", 7},  {"LowerRight", 8}};
        return kNames;
    }

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Align childAlignment = Align::UpperLeft;
    float padding[4] = {0, 0, 0, 0};  // left, right, top, bottom
    void setPadding(const std::vector<float>& lrtb);
    bool fitHeight = false;

    // Columns and rows that the current children need.
    Vec2 gridSize() const;
    void layout();

    void onEnable() override { layout(); }
    void update(float) override { layout(); }
    std::string_view typeName() const override { return "GridLayout"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<GridLayout>& c);

private:
    int activeChildCount() const;
};

}  // namespace engine::ui
