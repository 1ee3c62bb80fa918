#include "engine/ui/HorizontalLayout.h"

#include <cmath>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
std::vector<RectTransform*> placedChildren(const Node* node) {
    std::vector<RectTransform*> out;
    if (!node) return out;
    for (Node* child : node->childrenView())
        if (child->activeSelf())
            if (RectTransform* rt = child->getComponent<RectTransform>()) out.push_back(rt);
    return out;
}
}  // namespace

void HorizontalLayout::describe(ClassInfo<HorizontalLayout>& c) {
    c.property("spacing", &HorizontalLayout::spacing);
}

float HorizontalLayout::rowWidth() const {
    const std::vector<RectTransform*> children = placedChildren(node());
    float width = 0;
    for (const RectTransform* child : children) width += child->size().x;
    if (!children.empty()) width += spacing * float(children.size() - 1);
    return width;
}

void HorizontalLayout::layout() {
    if (!node() || !node()->getComponent<RectTransform>()) return;
    const std::vector<RectTransform*> children = placedChildren(node());
    // From the row's left end, relative to the node's centre.
    float x = -rowWidth() / 2;
    for (RectTransform* child : children) {
        const Vec2 size = child->size();
        const Vec2 pivot = child->pivot();
        const Vec2 position{x + pivot.x * size.x, child->anchoredPosition().y};
        const Vec2 middle{0.5f, 0.5f};
        if (!(child->anchorMin() == middle) || !(child->anchorMax() == middle))
            child->setAnchors(middle, middle);
        if (std::abs(child->anchoredPosition().x - position.x) > 0.001f) child->setAnchoredPosition(position);
        x += size.x + spacing;
    }
}

}  // namespace engine::ui
