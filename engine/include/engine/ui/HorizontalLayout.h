// HorizontalLayout: places the active children of its node (those with a RectTransform) side by
// side in sibling order, each keeping its own size, with `spacing` between neighbours, and
// centres the row on the node's rectangle. Inactive children take no slot, so a row whose
// optional buttons are hidden closes up and stays centred over the buttons that show.
// Children get anchors at the middle of the node; their vertical position is left as it is.
// Needs a RectTransform on its node. Lays out on enable and every update; layout() at once.
#pragma once
#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class HorizontalLayout : public Cloneable<HorizontalLayout> {
public:
    float spacing = 0;  // canvas units between one child's right edge and the next one's left

    // Width of the row the active children make, spacing included.
    float rowWidth() const;
    void layout();

    void onEnable() override { layout(); }
    void update(float) override { layout(); }
    std::string_view typeName() const override { return "HorizontalLayout"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<HorizontalLayout>& c);
};

}  // namespace engine::ui
