/*
 * Finds the RectTransform on the same node; null without a node or that component.
 */
#include "engine/ui/Graphic.h"

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return node() ? node()->getComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
