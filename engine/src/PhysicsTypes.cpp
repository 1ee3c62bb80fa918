// How templates describe the physics components.
#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/Physics.h"

namespace engine {

void RigidBody2D::describe(ClassInfo<RigidBody2D>& c) {
    // Frozen before the spin, so that a template's angular velocity on a frozen body is
    // dropped the same way a call in that order would drop it.
    c.property("kinematic", &RigidBody2D::setKinematic)
        .property("gravityScale", &RigidBody2D::setGravityScale)
        .property("freezeRotation", &RigidBody2D::setFreezeRotation)
        .property("velocity", &RigidBody2D::setVelocity)
        .property("angularVelocity", &RigidBody2D::setAngularVelocity);
}

void BoxCollider2D::describe(ClassInfo<BoxCollider2D>& c) {
    c.property("offset", &BoxCollider2D::setOffset)
        .property("size", &BoxCollider2D::setSize)
        .property("trigger", &Collider::setTrigger);
}

void Physics::registerTypes() {
    ComponentFactory::registerType<RigidBody2D>("RigidBody2D");
    ComponentFactory::registerType<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
