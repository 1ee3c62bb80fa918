/*
 * Moves a node along x and y with a separate tween per axis, leaving an axis whose offset is 0
 * untouched.
 */
#include "ui/UIPosEffect.h"

#include "engine/Node.h"
#include "ui/UITools.h"

namespace game {

namespace {
// Gives the caller a tween of the full duration to delay; an empty result is left to mean a null
// node.
engine::Tween idle(float atime) {
    return engine::Tween::value(0, 1, atime, [](float) {});
}
}  // namespace

std::vector<engine::Tween> UIPosEffect::OnEnter(engine::Node* go, float dx, float dy, float atime) {
    if (!go) return {};
    UITools::ResetAndUpdateAnchors(go);
    // Read before the shift, as it is where the tweens end: with x = 100 and dx = -300 the node
    // jumps to -200 and moves back to 100.
    const engine::Vec3 p = go->localPosition();
    std::vector<engine::Tween> out;
    if (dx != 0) {
        UITools::setLocalPositionX(go, p.x + dx);
        out.push_back(engine::Tween::moveLocalX(go, p.x, atime));
    }
    if (dy != 0) {
        UITools::setLocalPositionY(go, p.y + dy);
        out.push_back(engine::Tween::moveLocalY(go, p.y, atime));
    }
    if (out.empty()) out.push_back(idle(atime));
    return out;
}

std::vector<engine::Tween> UIPosEffect::OnClose(engine::Node* go, float dx, float dy, float atime) {
    if (!go) return {};
    const engine::Vec3 p = go->localPosition();
    std::vector<engine::Tween> out;
    if (dx != 0) out.push_back(engine::Tween::moveLocalX(go, p.x + dx, atime));
    if (dy != 0) out.push_back(engine::Tween::moveLocalY(go, p.y + dy, atime));
    if (out.empty()) out.push_back(idle(atime));
    return out;
}

}  // namespace game
