#include "ui/UIRotationEffect.h"

#include "engine/Node.h"

namespace game {

namespace {
// The node keeps x and y Euler angles of its own only; z is the one that adds up on screen.
engine::Vec3 worldEuler(engine::Node* go) {
    const engine::Vec3 local = go->localEulerAngles();
    return {local.x, local.y, go->worldRotationZ()};
}
}  // namespace

std::vector<engine::Tween> UIRotationEffect::OnEnter(engine::Node* go, float rotAngle, float atime) {
    (void)rotAngle;  // the enter turn always comes from no rotation to the object's own angles
    if (!go) return {};
    const engine::Vec3 amount = worldEuler(go);
    go->setLocalEulerAngles({0, 0, 0});
    return {engine::Tween::rotateBy(go, amount, atime, engine::RotateMode::LocalAxisAdd)};
}

std::vector<engine::Tween> UIRotationEffect::OnClose(engine::Node* go, float rotAngle, float atime) {
    if (!go) return {};
    const engine::Vec3 amount = worldEuler(go) + engine::Vec3{rotAngle, rotAngle, rotAngle};
    return {engine::Tween::rotateBy(go, amount, atime, engine::RotateMode::LocalAxisAdd)};
}

}  // namespace game
