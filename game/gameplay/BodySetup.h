// BodySetup: the physics of a scene object, written in its template. When it wakes it gives
// its node a RigidBody2D and, with `box`, a BoxCollider2D set from these values. A copy of the
// node already carries both (with whatever was changed on the original since), so on a copy it
// leaves them alone. Lifecycle: awake only.
#pragma once
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class BodySetup : public engine::Cloneable<BodySetup> {
public:
    bool kinematic = true;
    float gravityScale = 1;
    bool freezeRotation = false;
    bool box = true;
    bool trigger = false;
    engine::Vec2 size{32, 80};
    engine::Vec2 offset{0, 0};
    bool applied = false;  // copies inherit it, and with it the components made from it

    void awake() override;
    static void describe(engine::ClassInfo<BodySetup>& c);
};

}  // namespace game
