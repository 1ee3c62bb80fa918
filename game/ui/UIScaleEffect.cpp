/*
 * Scales an object uniformly: entering applies the start scale at once and tweens to 1, closing
 * sets no start value and only tweens to the target.
 */
#include "ui/UIScaleEffect.h"

#include "engine/Node.h"

namespace game {

std::vector<engine::Tween> UIScaleEffect::OnEnter(engine::Node* go, float scalefrom, float atime) {
    if (!go) return {};
    go->setLocalScale({scalefrom, scalefrom, scalefrom});
    return {engine::Tween::scale(go, engine::Vec3{1, 1, 1}, atime)};
}

std::vector<engine::Tween> UIScaleEffect::OnClose(engine::Node* go, float scaleto, float atime) {
    if (!go) return {};
    return {engine::Tween::scale(go, engine::Vec3{scaleto, scaleto, scaleto}, atime)};
}

}  // namespace game
