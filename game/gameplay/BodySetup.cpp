/*
 * Gives its node a RigidBody2D and an optional BoxCollider2D when it first wakes, configured from
 * the properties registered in describe.
 */
#include "gameplay/BodySetup.h"

#include "engine/Node.h"
#include "engine/Physics.h"

namespace game {

void BodySetup::describe(engine::ClassInfo<BodySetup>& c) {
    c.property("kinematic", &BodySetup::kinematic);
    c.property("gravityScale", &BodySetup::gravityScale);
    c.property("freezeRotation", &BodySetup::freezeRotation);
    c.property("box", &BodySetup::box);
    c.property("trigger", &BodySetup::trigger);
    c.property("size", &BodySetup::size);
    c.property("offset", &BodySetup::offset);
}

void BodySetup::awake() {
    if (applied) return;
    applied = true;
    engine::Node* n = node();
    // A body that is already there keeps its own settings; the three body properties are then not
    // applied.
    if (!n->getComponent<engine::RigidBody2D>()) {
        auto* body = n->addComponent<engine::RigidBody2D>();
        body->setKinematic(kinematic);
        body->setGravityScale(gravityScale);
        body->setFreezeRotation(freezeRotation);
    }
    // Tested apart from the body, so a node that had just a RigidBody2D still gets its collider.
    if (box && !n->getComponent<engine::BoxCollider2D>()) {
        auto* collider = n->addComponent<engine::BoxCollider2D>(size, offset);
        collider->setTrigger(trigger);
    }
}

}  // namespace game
