/*
 * Forwarding layer without logic of its own: the position, rotation and size calls go to UITools
 * and child clearing goes to NodeTools, so a change of behaviour belongs there and reaches the
 * callers of both.
 */
#include "ui/NodeExt.h"

#include "ui/NodeTools.h"
#include "ui/UITools.h"

namespace game {

void NodeExt::setLocalPositionX(engine::Node* t, float x) {
    UITools::setLocalPositionX(t, x);
}
void NodeExt::setLocalPositionY(engine::Node* t, float y) {
    UITools::setLocalPositionY(t, y);
}
void NodeExt::setLocalRotationZ(engine::Node* t, float z) {
    UITools::setLocalRotationZ(t, z);
}
void NodeExt::setRectWidth(engine::ui::RectTransform* r, float w) {
    UITools::setRectWidth(r, w);
}
void NodeExt::setRectHeight(engine::ui::RectTransform* r, float h) {
    UITools::setRectHeight(r, h);
}
void NodeExt::changeRectWidth(engine::ui::RectTransform* r, float dw) {
    UITools::changeRectWidth(r, dw);
}
void NodeExt::changeRectHeight(engine::ui::RectTransform* r, float dh) {
    UITools::changeRectHeight(r, dh);
}
// The check for an absent node and the last-to-first order come from NodeTools.
void NodeExt::destroyAllChildren(engine::Node* object) {
    NodeTools::DestroyAllChildren(object);
}

}  // namespace game
