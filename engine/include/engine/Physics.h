// 2D physics: rigid bodies, box colliders and their contact reports, over Box2D.
// Conventions: layout units (100 per metre) for lengths, units per second for velocities,
// degrees and degrees per second for angles; world y points up, so gravity pulls towards -y.
//
// Components (all main-thread, driven by the node's lifecycle):
//   RigidBody2D    makes its node a kinematic or dynamic body. Uses onEnable/onDisable: a
//                  disabled body (or one on an inactive node) leaves the world and keeps its
//                  settings and velocity for when it comes back.
//   BoxCollider2D  a box on its node, attached to the RigidBody2D of the same node; a node with
//                  colliders but no rigid body is a static collider. Switching it off
//                  (setEnabled(false), or the node going inactive) removes it from the world
//                  at once: no report involving it is delivered from then on.
//
// Nodes and bodies stay in step both ways. Before each step a node whose world transform
// changed since the last step moves its body there (a teleport, kinematic or dynamic); after
// the step kinematic and dynamic bodies that moved write their pose back to their node.
// Scale of the node (and its ancestors) scales the box; a box scaled to nothing collides with
// nothing until it grows again.
//
// Reports: Component::onCollisionEnter / onTriggerEnter reach every live component of BOTH
// nodes, once when a pair starts touching (not every frame while it touches), after the
// whole step. A pair is a trigger pair when either collider is a trigger. A moved kinematic or
// static collider reports everything it passed on its way from its last pose, including other
// kinematic and static colliders, so a fast tween cannot carry it through anything. Handlers
// may destroy nodes or switch colliders off: the remaining reports for those are dropped.
// Something that was not in the world at the last step (new, copied, switched on) or whose box
// changed is tested where it stands, not swept from where it was placed.
// Shapes within Box2D's contact skin (about two layout units) count as touching.
//
// Physics::install() plugs the step into FrameLoop Stage::Physics (game time, sub-stepped so
// that the result does not depend on the frame rate).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Node;
class RigidBody2D;
class PhysicsWorld;
template <class T>
class ClassInfo;
namespace physics_detail {
struct BodyEntry;
struct ColliderEntry;
}  // namespace physics_detail

// What a collision report tells the receiving component. Pointers are valid for the call.
struct Collision {
    Collider* collider = nullptr;      // the other party's collider
    Node* node = nullptr;              // the other party's node
    Collider* ownCollider = nullptr;   // the receiving node's collider that was touched
    RigidBody2D* rigidBody = nullptr;  // the other party's body; null for a static collider
    Vec2 relativeVelocity;             // own velocity minus the other's, units per second
    Vec2 point;                        // where they met, world space (approximate for sweeps)
};

class RigidBody2D final : public Cloneable<RigidBody2D> {
public:
    RigidBody2D() = default;
    RigidBody2D(const RigidBody2D& other);  // copies the settings and the current velocities
    ~RigidBody2D() override;

    // Kinematic bodies ignore gravity and forces and are moved by their node or velocity;
    // dynamic bodies fall and bounce. Switchable at any time.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    // World space, units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);

    // Degrees per second, positive counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // A frozen body keeps its rotation (its angular velocity is dropped while frozen).
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool frozen);

    // Template properties: "kinematic", "gravityScale", "freezeRotation", "velocity" [x, y],
    // "angularVelocity".
    static void describe(ClassInfo<RigidBody2D>& c);
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    float gravityScale_ = 1;
    Vec2 velocity_;              // kept while out of the world
    float angularVelocity_ = 0;  // degrees per second, kept while out of the world
    physics_detail::BodyEntry* entry_ = nullptr;
};

// Base of the collider shapes. The shape is described in the node's local space.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (onTriggerEnter) and never pushes anything.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // The rigid body this collider moves with; null for a static collider or one that is off.
    RigidBody2D* attachedRigidBody() const;

    void onEnable() final;
    void onDisable() final;

    // A box in the node's local space, layout units.
    struct Box {
        Vec2 center;
        Vec2 size;
    };
    virtual Box localBox() const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), trigger_(other.trigger_) {}
    // Derived shapes call this after a change of their geometry.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    physics_detail::ColliderEntry* entry_ = nullptr;
};

class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider> {
public:
    BoxCollider2D() = default;
    BoxCollider2D(Vec2 size, Vec2 offset = {}) : offset_(offset), size_(size) {}

    // Centre of the box relative to the node's pivot, in the node's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // Full width and height, layout units.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    Box localBox() const override { return {offset_, size_}; }
    // Template properties: "offset" [x, y], "size" [w, h], "trigger".
    static void describe(ClassInfo<BoxCollider2D>& c);

private:
    Vec2 offset_;
    Vec2 size_{100, 100};
};

// The physics world of the process. Bodies join it through their components.
class Physics {
public:
    static constexpr float kUnitsPerMetre = 100;

    // Puts step() into FrameLoop Stage::Physics (again after a FrameLoop::reset) and makes
    // the components known to templates (registerTypes).
    static void install();
    // "RigidBody2D" and "BoxCollider2D" for the ComponentFactory; harmless to repeat.
    static void registerTypes();
    // Advances the world by dt seconds of game time and delivers the reports. dt 0 still
    // syncs moved nodes and reports what they touched.
    static void step(float dt);

    // Units per second squared; default (0, -981), 9.81 m/s^2 down.
    static Vec2 gravity();
    static void setGravity(Vec2 unitsPerSecond2);

    // The longest Box2D step; longer frames are split into equal sub-steps (default 1/60 s).
    static void setMaxSubstep(float seconds);

    // Bodies in the world (rigid bodies and static colliders), for tests and diagnostics.
    static size_t bodyCount();
    // Pairs currently known to touch.
    static size_t touchingPairCount();
};

}  // namespace engine
