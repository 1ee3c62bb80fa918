/*
 * Slides a node between its resting place and local (0, 0, 0), returning no tween for a null node.
 */
#include "ui/UICenterDiffuseEffect.h"

#include "engine/Node.h"
#include "ui/UITools.h"

namespace game {

std::vector<engine::Tween> UICenterDiffuseEffect::OnEnter(engine::Node* go, float atime) {
    if (!go) return {};
    UITools::ResetAndUpdateAnchors(go);
    // Must be read before the node is moved to zero, since it is the tween's target.
    const engine::Vec3 place = go->localPosition();
    go->setLocalPosition(engine::Vec3{0, 0, 0});
    return {engine::Tween::moveLocal(go, place, atime)};
}

std::vector<engine::Tween> UICenterDiffuseEffect::OnClose(engine::Node* go, float atime) {
    if (!go) return {};
    return {engine::Tween::moveLocal(go, engine::Vec3{0, 0, 0}, atime)};
}

}  // namespace game
