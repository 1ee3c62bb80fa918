// The Box2D side of the physics components (private to the engine).
// One world per process. Entries mirror the components: a BodyEntry per node that takes part
// (its RigidBody2D, or an implicit static body for colliders alone), a ColliderEntry per
// switched-on collider. Box2D's contact callbacks only collect; reports are built and
// delivered after the step, looked up again by collider id before every call so that
// anything switched off or destroyed meanwhile is skipped.
//
// Box2D makes no contacts between two non-dynamic bodies and does not sweep teleported
// bodies, so the world keeps its own book of touching pairs: every collider whose body moved
// without Box2D's help is swept (time of impact) from its last pose to the new one against
// everything around it, and pairs found that way are followed with overlap tests until they
// part. A pair counts as touching while either Box2D or that book says so; a report goes out
// when a pair that was not touching starts to.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Physics.h"

namespace engine {
namespace physics_detail {

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    uint32_t id = 0;  // never reused: a collider switched off and on again is a new party
    BodyEntry* body = nullptr;
    b2Fixture* fixture = nullptr;  // null while the box is scaled to nothing
    // What the fixture was built from (body space, metres), to notice changes.
    b2Vec2 center{0, 0}, half{0, 0};
    bool sensor = false;
    bool dirty = true;   // geometry or trigger flag changed since the fixture was built
    bool fresh = false;  // built since the last step: has no earlier pose to sweep from
};

struct BodyEntry {
    Node* node = nullptr;
    RigidBody2D* rigidBody = nullptr;  // null: static collider
    b2Body* body = nullptr;
    uint64_t syncedVersion = 0;  // the node's transformVersion the body last agreed with
    std::vector<ColliderEntry*> colliders;
    size_t slot = 0;    // index in PhysicsWorld::bodies_
    bool isNew = true;  // created since the last step
    // Bookkeeping of the current step.
    b2Transform frameStart;  // where the step found it
    b2Transform preStep;     // after the node sync, before Box2D moved it
    bool teleported = false;
    int moverIndex = -1;
    b2Vec2 frameVelocity{0, 0};  // metres per second
};

// Box2D gives a dynamic body without (dense) fixtures no mass, and then no gravity either;
// such a body (a falling picture whose collider is off) weighs 1 kg instead.
void ensureMass(b2Body& body);

}  // namespace physics_detail

class PhysicsWorld final : public b2ContactListener {
public:
    using BodyEntry = physics_detail::BodyEntry;
    using ColliderEntry = physics_detail::ColliderEntry;

    static PhysicsWorld& get();
    // False once the world is gone at exit (destructors of late components check it).
    static bool alive();
    PhysicsWorld();
    ~PhysicsWorld() override;

    void attach(RigidBody2D& rb);
    void detach(RigidBody2D& rb);
    void attach(Collider& c);
    void detach(Collider& c);
    void applySettings(BodyEntry& e);  // the rigid body's settings onto the Box2D body
    void updateType(BodyEntry& e) { setBodyType(e, typeFor(e)); }

    void step(float dt);
    void setGravity(b2Vec2 g) { world_.SetGravity(g); }
    b2Vec2 gravity() const { return world_.GetGravity(); }
    void setMaxSubstep(float s) { maxSubstep_ = s; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t touchingPairCount() const;

    // b2ContactListener: collect only.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    struct Pair {
        uint32_t a = 0, b = 0;  // a < b
        bool box2d = false;     // Box2D's contact says touching
        bool own = false;       // our own overlap test says touching
    };
    struct ContactEvent {
        ColliderEntry* a;
        ColliderEntry* b;
        bool begin;
        bool trigger;
        b2Vec2 relativeVelocity;  // a minus b, m/s
        b2Vec2 point;
    };
    struct Report {
        uint32_t a, b;
        bool trigger;
        b2Vec2 relativeVelocity;  // a minus b, m/s
        b2Vec2 point;
        float order;  // time of impact within the step for sweeps; after them for Box2D's
    };
    struct Mover {
        BodyEntry* entry;
        b2Sweep sweep;
    };
    struct Swept {
        ColliderEntry* collider;
        int mover;
        b2AABB bounds;
    };

    static uint64_t key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }

    static b2BodyType typeFor(const BodyEntry& e);
    BodyEntry& entryFor(Node* node);
    void releaseIfUnused(BodyEntry& e);
    void destroyFixture(ColliderEntry& c);
    void rebuildFixture(ColliderEntry& c);
    void setBodyType(BodyEntry& e, b2BodyType type);
    void keepPairsThroughRebuild(const ColliderEntry& c);
    void purgePairs(uint32_t id);
    // The node's world pose in metres; nothing when it is not finite or lies beyond the world's
    // reach, so such a pose never reaches Box2D (whose assertions would end the program).
    std::optional<b2Transform> poseOf(const Node& node) const;
    void syncFromNode(BodyEntry& e);

    void processBox2DEvents();
    void sweepMovers(float dt);
    void testPair(ColliderEntry& a, const b2Sweep& sa, ColliderEntry& b, const b2Sweep& sb);
    void recheckOwnPairs();
    void writeBack();
    void dispatch();
    void deliver(const Report& r, bool sideA);
    ColliderEntry* find(uint32_t id) const;
    b2Sweep sweepOf(const ColliderEntry& c) const;

    b2World world_;
    float maxSubstep_ = 1.0f / 60;
    uint32_t nextId_ = 1;
    int suppressEvents_ = 0;
    bool stepping_ = false;
    std::vector<BodyEntry*> bodies_;
    std::unordered_map<Node*, std::unique_ptr<BodyEntry>> byNode_;
    std::unordered_map<uint32_t, std::unique_ptr<ColliderEntry>> byId_;
    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<ContactEvent> events_;
    std::vector<Report> reports_;
    std::vector<Mover> movers_;
    std::vector<Swept> swept_;
    std::unordered_set<uint64_t> tested_;
    std::unordered_set<uint64_t> reported_;
    std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
