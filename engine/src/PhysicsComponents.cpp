/*
 * Holds the settings of rigid bodies and colliders and passes changes on to Box2D. Each component
 * keeps its own values, and entry_ links it to the physics world only while it is attached, so the
 * setters also work before that. Speeds are in layout units and degrees on this side and are
 * converted to metres and radians on the way into the body.
 */
#include <cmath>

#include "PhysicsWorld.h"
#include "engine/Log.h"

namespace engine {
namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// ---- RigidBody2D --------------------------------------------------------------------------

RigidBody2D::RigidBody2D(const RigidBody2D& other)
    : Cloneable<RigidBody2D>(other),
      kinematic_(other.kinematic_),
      freezeRotation_(other.freezeRotation_),
      gravityScale_(other.gravityScale_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

RigidBody2D::~RigidBody2D() {
    // The world is a function-local static and can be destroyed before the last component at exit,
    // so alive() has to be asked before get().
    if (entry_ && PhysicsWorld::alive()) PhysicsWorld::get().detach(*this);
}

void RigidBody2D::onEnable() {
    PhysicsWorld::get().attach(*this);
}
void RigidBody2D::onDisable() {
    // Detaching copies the body's current velocities into this component, so a later onEnable
    // carries on from them.
    PhysicsWorld::get().detach(*this);
}

void RigidBody2D::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (entry_) PhysicsWorld::get().updateType(*entry_);
}

void RigidBody2D::setGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        log::warn("physics", "gravity scale must be finite; kept as it was");
        return;
    }
    gravityScale_ = scale;
    if (entry_) {
        entry_->body->SetGravityScale(scale);
        // Box2D does not simulate a sleeping body, so it would ignore the new scale until
        // something else woke it.
        entry_->body->SetAwake(true);
    }
}

Vec2 RigidBody2D::velocity() const {
    // Once attached, the body holds the real value, because each step changes it; velocity_ may be
    // out of date until detach refreshes it.
    if (!entry_) return velocity_;
    const b2Vec2 v = entry_->body->GetLinearVelocity();
    return {v.x * Physics::kUnitsPerMetre, v.y * Physics::kUnitsPerMetre};
}

void RigidBody2D::setVelocity(Vec2 unitsPerSecond) {
    if (!finite(unitsPerSecond)) {
        log::warn("physics", "velocity must be finite; kept as it was");
        return;
    }
    velocity_ = unitsPerSecond;
    if (entry_)
        entry_->body->SetLinearVelocity(
            b2Vec2(unitsPerSecond.x / Physics::kUnitsPerMetre, unitsPerSecond.y / Physics::kUnitsPerMetre));
}

float RigidBody2D::angularVelocity() const {
    if (freezeRotation_) return 0;
    if (!entry_) return angularVelocity_;
    return entry_->body->GetAngularVelocity() * kRadToDeg;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        log::warn("physics", "angular velocity must be finite; kept as it was");
        return;
    }
    // A frozen body does not turn; Box2D would still turn a fixed-rotation body by its
    // angular velocity, so none is handed over.
    if (freezeRotation_) return;
    angularVelocity_ = degreesPerSecond;
    if (entry_) entry_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody2D::setFreezeRotation(bool frozen) {
    if (freezeRotation_ == frozen) return;
    freezeRotation_ = frozen;
    // Cleared so that a later unfreeze does not bring the old spin back.
    if (frozen) angularVelocity_ = 0;
    if (entry_) {
        entry_->body->SetFixedRotation(frozen);  // resets the mass
        // The reset takes the mass from the fixtures; a dynamic body left with none is given mass
        // 1 here.
        physics_detail::ensureMass(*entry_->body);
    }
}

// ---- Collider -----------------------------------------------------------------------------

Collider::~Collider() {
    if (entry_ && PhysicsWorld::alive()) PhysicsWorld::get().detach(*this);
}

void Collider::onEnable() {
    PhysicsWorld::get().attach(*this);
}
void Collider::onDisable() {
    PhysicsWorld::get().detach(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

RigidBody2D* Collider::attachedRigidBody() const {
    // Null both when the collider is not in the world and when its node has no attached
    // RigidBody2D.
    return entry_ ? entry_->body->rigidBody : nullptr;
}

void Collider::shapeChanged() {
    // Rebuilt at the start of the next step, so several changes in a row cost one rebuild.
    if (entry_) entry_->dirty = true;
}

void BoxCollider2D::setOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    shapeChanged();
}

// Any value is stored. The rebuild uses the absolute extent, and makes no fixture for a box that
// is collapsed or not finite.
void BoxCollider2D::setSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

}  // namespace engine
