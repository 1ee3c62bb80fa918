#include "PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsSweep.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

using physics_detail::BodyEntry;
using physics_detail::ColliderEntry;

constexpr float kMetresPerUnit = 1.0f / Physics::kUnitsPerMetre;
// Thinner than this (metres) a box is not there at all: a body growing from scale 0 has no
// rim items to touch until it has grown.
constexpr float kCollapsed = 1e-5f;
// Box2D's mass maths wants some area; 0.05 units is far below anything visible.
constexpr float kMinHalfExtent = 5e-4f;
// The farthest a body may stand from the origin, and the largest half box, in metres (ten
// million layout units): far beyond any screen, well inside what Box2D's float maths handles.
constexpr float kMaxMetres = 1e5f;
constexpr int kMaxSubsteps = 8;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool g_worldAlive = false;

ColliderEntry* entryOf(b2Fixture* f) {
    return reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
}

b2Vec2 toMetres(Vec2 v) {
    return {v.x * kMetresPerUnit, v.y * kMetresPerUnit};
}
Vec2 toUnits(b2Vec2 v) {
    return {v.x * Physics::kUnitsPerMetre, v.y * Physics::kUnitsPerMetre};
}

bool nearlySamePose(const b2Transform& a, const b2Transform& b) {
    constexpr float eps = 1e-7f;
    return std::fabs(a.p.x - b.p.x) <= eps && std::fabs(a.p.y - b.p.y) <= eps &&
           std::fabs(a.q.s - b.q.s) <= eps && std::fabs(a.q.c - b.q.c) <= eps;
}

class CollectFixtures final : public b2QueryCallback {
public:
    explicit CollectFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

void physics_detail::ensureMass(b2Body& body) {
    if (body.GetType() != b2_dynamicBody || body.GetMass() > 0) return;
    b2MassData data;
    data.mass = 1;
    data.center.SetZero();
    data.I = 1;
    body.SetMassData(&data);
}

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld world;
    return world;
}

bool PhysicsWorld::alive() {
    return g_worldAlive;
}

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    g_worldAlive = true;
}

PhysicsWorld::~PhysicsWorld() {
    g_worldAlive = false;
    world_.SetContactListener(nullptr);
}

// ---- membership ---------------------------------------------------------------------------

BodyEntry& PhysicsWorld::entryFor(Node* node) {
    auto& slot = byNode_[node];
    if (slot) return *slot;
    slot = std::make_unique<BodyEntry>();
    BodyEntry& e = *slot;
    e.node = node;
    b2BodyDef def;  // at the origin when the node has no usable pose yet
    def.type = b2_staticBody;
    if (const auto at = poseOf(*node)) {
        def.position = at->p;
        def.angle = at->q.GetAngle();
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    e.body = world_.CreateBody(&def);
    e.syncedVersion = node->transformVersion();
    e.isNew = true;
    e.slot = bodies_.size();
    bodies_.push_back(&e);
    return e;
}

void PhysicsWorld::releaseIfUnused(BodyEntry& e) {
    if (e.rigidBody || !e.colliders.empty()) return;
    ++suppressEvents_;
    world_.DestroyBody(e.body);
    --suppressEvents_;
    const size_t slot = e.slot;
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot = slot;
    bodies_.pop_back();
    byNode_.erase(e.node);  // frees e
}

void PhysicsWorld::attach(RigidBody2D& rb) {
    Node* node = rb.node();
    ZW_ASSERT(node != nullptr, "a RigidBody2D joins the world only on a node");
    if (rb.entry_) return;
    BodyEntry& e = entryFor(node);
    if (e.rigidBody) {
        log::warn("physics",
                  "node '" + node->name() + "' has a second RigidBody2D; only the first one moves it");
        return;
    }
    e.rigidBody = &rb;
    rb.entry_ = &e;
    applySettings(e);
}

void PhysicsWorld::detach(RigidBody2D& rb) {
    BodyEntry* e = rb.entry_;
    if (!e) return;
    rb.entry_ = nullptr;
    // Kept for when it comes back (a node shown again goes on as it was).
    rb.velocity_ = toUnits(e->body->GetLinearVelocity());
    rb.angularVelocity_ = e->body->GetAngularVelocity() * kRadToDeg;
    e->rigidBody = nullptr;
    if (e->colliders.empty()) {
        releaseIfUnused(*e);
        return;
    }
    setBodyType(*e, b2_staticBody);
}

void PhysicsWorld::attach(Collider& c) {
    Node* node = c.node();
    ZW_ASSERT(node != nullptr, "a collider joins the world only on a node");
    if (c.entry_) return;
    BodyEntry& e = entryFor(node);
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& ce = *owned;
    ce.collider = &c;
    ce.id = nextId_++;
    ce.body = &e;
    ce.dirty = true;
    byId_[ce.id] = std::move(owned);
    e.colliders.push_back(&ce);
    c.entry_ = &ce;
    rebuildFixture(ce);
}

void PhysicsWorld::detach(Collider& c) {
    ColliderEntry* ce = c.entry_;
    if (!ce) return;
    c.entry_ = nullptr;
    purgePairs(ce->id);
    destroyFixture(*ce);
    BodyEntry& e = *ce->body;
    std::erase(e.colliders, ce);
    byId_.erase(ce->id);  // frees ce
    releaseIfUnused(e);
}

b2BodyType PhysicsWorld::typeFor(const BodyEntry& e) {
    if (!e.rigidBody) return b2_staticBody;
    return e.rigidBody->kinematic_ ? b2_kinematicBody : b2_dynamicBody;
}

void PhysicsWorld::applySettings(BodyEntry& e) {
    setBodyType(e, typeFor(e));
    const RigidBody2D* rb = e.rigidBody;
    if (!rb) return;
    b2Body& b = *e.body;
    b.SetGravityScale(rb->gravityScale_);
    b.SetFixedRotation(rb->freezeRotation_);
    b.SetLinearVelocity(toMetres(rb->velocity_));
    b.SetAngularVelocity(rb->freezeRotation_ ? 0.0f : rb->angularVelocity_ * kDegToRad);
    physics_detail::ensureMass(b);
}

void PhysicsWorld::setBodyType(BodyEntry& e, b2BodyType type) {
    if (e.body->GetType() == type) return;
    // Box2D drops the body's contacts here and finds them again in the next step; the pairs
    // are carried over so that they are not reported a second time.
    ++suppressEvents_;
    e.body->SetType(type);
    --suppressEvents_;
    for (ColliderEntry* c : e.colliders) keepPairsThroughRebuild(*c);
    if (type == b2_dynamicBody) e.body->SetAwake(true);
    physics_detail::ensureMass(*e.body);
}

// ---- fixtures -----------------------------------------------------------------------------

void PhysicsWorld::destroyFixture(ColliderEntry& c) {
    if (!c.fixture) return;
    ++suppressEvents_;
    c.body->body->DestroyFixture(c.fixture);
    --suppressEvents_;
    c.fixture = nullptr;
    physics_detail::ensureMass(*c.body->body);
}

void PhysicsWorld::rebuildFixture(ColliderEntry& c) {
    const Node& node = *c.body->node;
    const Vec2 scale = node.lossyScale();
    const Collider::Box box = c.collider->localBox();
    const b2Vec2 center(box.center.x * scale.x * kMetresPerUnit, box.center.y * scale.y * kMetresPerUnit);
    const b2Vec2 half(std::fabs(box.size.x * scale.x) * 0.5f * kMetresPerUnit,
                      std::fabs(box.size.y * scale.y) * 0.5f * kMetresPerUnit);
    const bool sensor = c.collider->isTrigger();
    // A box beyond the world's reach (or not finite: NaN fails every test) collides with nothing.
    const bool collapsed = !(half.x > kCollapsed && half.y > kCollapsed && half.x <= kMaxMetres &&
                             half.y <= kMaxMetres && std::fabs(center.x) <= kMaxMetres &&
                             std::fabs(center.y) <= kMaxMetres);
    const bool same = center == c.center && half == c.half && sensor == c.sensor;
    if (!c.dirty && same && (c.fixture || collapsed)) return;
    c.dirty = false;
    c.center = center;
    c.half = half;
    c.sensor = sensor;
    if (c.fixture) {
        keepPairsThroughRebuild(c);
        destroyFixture(c);
    }
    if (collapsed) {
        purgePairs(c.id);
        return;
    }
    b2PolygonShape shape;
    shape.SetAsBox(std::max(half.x, kMinHalfExtent), std::max(half.y, kMinHalfExtent), center, 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = sensor;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture = c.body->body->CreateFixture(&def);
    c.fresh = true;
    physics_detail::ensureMass(*c.body->body);
}

void PhysicsWorld::keepPairsThroughRebuild(const ColliderEntry& c) {
    // Box2D forgets its contacts of a rebuilt fixture or a body whose type changed; our own
    // overlap test follows those pairs until Box2D has found them again.
    for (auto& [k, p] : pairs_)
        if ((p.a == c.id || p.b == c.id) && p.box2d) {
            p.box2d = false;
            p.own = true;
        }
}

void PhysicsWorld::purgePairs(uint32_t id) {
    std::erase_if(pairs_, [id](const auto& kv) { return kv.second.a == id || kv.second.b == id; });
}

size_t PhysicsWorld::touchingPairCount() const {
    return static_cast<size_t>(std::count_if(
        pairs_.begin(), pairs_.end(), [](const auto& kv) { return kv.second.box2d || kv.second.own; }));
}

PhysicsWorld::ColliderEntry* PhysicsWorld::find(uint32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.get();
}

// ---- nodes <-> bodies ---------------------------------------------------------------------

std::optional<b2Transform> PhysicsWorld::poseOf(const Node& node) const {
    const Affine2D& m = node.localToWorld();
    // A node squashed to nothing along x still has its rotation in the y column.
    const float angle = (m.a != 0 || m.b != 0) ? std::atan2(m.b, m.a) : std::atan2(-m.c, m.d);
    const float x = m.tx * kMetresPerUnit, y = m.ty * kMetresPerUnit;
    // NaN fails every comparison, so this refuses it as well as infinities and far values.
    if (!(std::fabs(x) <= kMaxMetres && std::fabs(y) <= kMaxMetres && std::isfinite(angle))) {
        log::warn("physics", "node '" + node.name() + "' has no usable position (not finite or too far away); "
                             "its body stays where it was");
        return std::nullopt;
    }
    b2Transform xf;
    xf.p.Set(x, y);
    xf.q.Set(angle);
    return xf;
}

void PhysicsWorld::syncFromNode(BodyEntry& e) {
    const uint64_t version = e.node->transformVersion();
    const bool moved = version != e.syncedVersion;
    if (moved) {
        e.syncedVersion = version;
        const auto to = poseOf(*e.node);
        if (to && !nearlySamePose(*to, e.body->GetTransform())) {
            const bool dynamic = e.body->GetType() == b2_dynamicBody;
            e.body->SetTransform(to->p, to->q.GetAngle());
            if (dynamic) {
                e.teleported = !e.isNew;
                e.body->SetAwake(true);
            }
        }
    }
    for (ColliderEntry* c : e.colliders)
        if (moved || c->dirty) rebuildFixture(*c);
}

void PhysicsWorld::writeBack() {
    for (BodyEntry* e : bodies_) {
        if (!e->rigidBody || e->body->GetType() == b2_staticBody) continue;
        const b2Transform& now = e->body->GetTransform();
        if (nearlySamePose(now, e->preStep)) continue;
        Node& node = *e->node;
        if (now.q.s != e->preStep.q.s || now.q.c != e->preStep.q.c)
            node.setWorldRotationZ(e->body->GetAngle() * kRadToDeg);
        const Vec3 was = node.worldPosition();
        node.setWorldPosition(
            Vec3{now.p.x * Physics::kUnitsPerMetre, now.p.y * Physics::kUnitsPerMetre, was.z});
        // The node now agrees with the body; only a later move of the node is a teleport.
        e->syncedVersion = node.transformVersion();
    }
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    if (stepping_) {
        log::error("physics", "Physics::step called from inside a physics report; ignored");
        return;
    }
    if (!(dt >= 0) || std::isinf(dt)) {
        log::warn("physics", "step of " + std::to_string(dt) + " s is not a time; stepping 0");
        dt = 0;
    }
    stepping_ = true;
    events_.clear();
    for (BodyEntry* e : bodies_) {
        e->frameStart = e->body->GetTransform();
        e->teleported = false;
        e->moverIndex = -1;
    }
    for (BodyEntry* e : bodies_) syncFromNode(*e);
    for (BodyEntry* e : bodies_) {
        e->preStep = e->body->GetTransform();
        // A body that was not in the world at the last step has no path to sweep.
        if (e->isNew) e->frameStart = e->preStep;
    }
    if (dt > 0) {
        const float substep = maxSubstep_ > 0 ? maxSubstep_ : 1.0f / 60;
        const int n = std::clamp(static_cast<int>(std::ceil(dt / substep - 1e-4f)), 1, kMaxSubsteps);
        const float h = dt / static_cast<float>(n);
        for (int i = 0; i < n; ++i) world_.Step(h, kVelocityIterations, kPositionIterations);
    }
    tested_.clear();
    reported_.clear();
    reports_.clear();
    processBox2DEvents();
    sweepMovers(dt);
    recheckOwnPairs();
    std::erase_if(pairs_, [](const auto& kv) { return !kv.second.box2d && !kv.second.own; });
    writeBack();
    for (BodyEntry* e : bodies_) {
        e->isNew = false;
        for (ColliderEntry* c : e->colliders) c->fresh = false;
    }
    dispatch();
    stepping_ = false;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    if (suppressEvents_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderEntry* a = entryOf(fa);
    ColliderEntry* b = entryOf(fb);
    if (!a || !b) return;
    b2Vec2 point;
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        point = wm.points[0];
    } else {
        // Sensors have no manifold: the middle of where the two boxes overlap will do.
        const b2AABB& ba = fa->GetAABB(0);
        const b2AABB& bb = fb->GetAABB(0);
        point = 0.5f * (b2Max(ba.lowerBound, bb.lowerBound) + b2Min(ba.upperBound, bb.upperBound));
    }
    const b2Vec2 rv = fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity();
    events_.push_back({a, b, true, fa->IsSensor() || fb->IsSensor(), rv, point});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    if (suppressEvents_) return;
    ColliderEntry* a = entryOf(contact->GetFixtureA());
    ColliderEntry* b = entryOf(contact->GetFixtureB());
    if (!a || !b) return;
    events_.push_back({a, b, false, false, {0, 0}, {0, 0}});
}

void PhysicsWorld::processBox2DEvents() {
    // Events are in the order Box2D saw them over the sub-steps; a pair that begins, ends and
    // begins again within one frame is reported once.
    for (const ContactEvent& ev : events_) {
        const uint64_t k = key(ev.a->id, ev.b->id);
        if (ev.begin) {
            auto [it, inserted] = pairs_.try_emplace(k);
            Pair& p = it->second;
            if (inserted) {
                p.a = std::min(ev.a->id, ev.b->id);
                p.b = std::max(ev.a->id, ev.b->id);
            }
            const bool wasTouching = p.box2d || p.own;
            p.box2d = true;
            if (!wasTouching && reported_.insert(k).second)
                reports_.push_back({ev.a->id, ev.b->id, ev.trigger, ev.relativeVelocity, ev.point, 2.0f});
        } else if (auto it = pairs_.find(k); it != pairs_.end()) {
            it->second.box2d = false;
        }
    }
    events_.clear();
}

b2Sweep PhysicsWorld::sweepOf(const ColliderEntry& c) const {
    // A fixture built this step has no earlier pose: it stands where it is.
    if (!c.fresh && c.body->moverIndex >= 0) return movers_[c.body->moverIndex].sweep;
    return physics_detail::stillSweep(c.body->body->GetTransform());
}

void PhysicsWorld::sweepMovers(float dt) {
    movers_.clear();
    for (BodyEntry* e : bodies_) {
        b2Body& b = *e->body;
        const b2Transform& now = b.GetTransform();
        if (b.GetType() == b2_dynamicBody) {
            // Box2D handles what the body did in the step; only a teleport needs sweeping.
            e->frameVelocity = b.GetLinearVelocity();
            if (e->teleported) {
                e->moverIndex = static_cast<int>(movers_.size());
                movers_.push_back({e, physics_detail::sweepBetween(e->frameStart, e->preStep)});
            }
            continue;
        }
        const bool moved = !nearlySamePose(e->frameStart, now);
        e->frameVelocity = moved && dt > 0 ? (1.0f / dt) * (now.p - e->frameStart.p) : b.GetLinearVelocity();
        if (moved) {
            e->moverIndex = static_cast<int>(movers_.size());
            movers_.push_back({e, physics_detail::sweepBetween(e->frameStart, now)});
        }
    }

    // Swept boxes of every moving fixture that existed at the last step.
    swept_.clear();
    for (const Mover& m : movers_)
        for (ColliderEntry* c : m.entry->colliders)
            if (c->fixture && !c->fresh)
                swept_.push_back(
                    {c, m.entry->moverIndex, physics_detail::sweptBounds(*c->fixture->GetShape(), m.sweep)});

    // Moving fixtures against what did not move (or was just built).
    CollectFixtures collect(candidates_);
    for (const Swept& s : swept_) {
        candidates_.clear();
        world_.QueryAABB(&collect, s.bounds);
        for (b2Fixture* f : candidates_) {
            ColliderEntry* o = entryOf(f);
            if (!o || o->body == s.collider->body) continue;
            if (o->body->moverIndex >= 0 && !o->fresh) continue;  // both moved: below
            testPair(*s.collider, movers_[s.mover].sweep, *o, sweepOf(*o));
        }
    }
    // Moving fixtures against each other; the broad phase only knows where they ended.
    for (size_t i = 0; i < swept_.size(); ++i)
        for (size_t j = i + 1; j < swept_.size(); ++j) {
            if (swept_[i].mover == swept_[j].mover) continue;
            if (!b2TestOverlap(swept_[i].bounds, swept_[j].bounds)) continue;
            testPair(*swept_[i].collider, movers_[swept_[i].mover].sweep, *swept_[j].collider,
                     movers_[swept_[j].mover].sweep);
        }
    // Fixtures built this step, where they stand, against everything.
    for (BodyEntry* e : bodies_)
        for (ColliderEntry* c : e->colliders) {
            if (!c->fresh || !c->fixture) continue;
            const b2Sweep here = physics_detail::stillSweep(e->body->GetTransform());
            candidates_.clear();
            world_.QueryAABB(&collect, physics_detail::sweptBounds(*c->fixture->GetShape(), here));
            for (b2Fixture* f : candidates_) {
                ColliderEntry* o = entryOf(f);
                if (!o || o->body == e) continue;
                testPair(*c, here, *o, sweepOf(*o));
            }
        }
}

void PhysicsWorld::testPair(ColliderEntry& a, const b2Sweep& sa, ColliderEntry& b, const b2Sweep& sb) {
    const uint64_t k = key(a.id, b.id);
    if (!tested_.insert(k).second) return;
    // Already touching (or reported by Box2D this step): nothing begins.
    if (pairs_.count(k) || reported_.count(k)) return;
    const b2Shape& shapeA = *a.fixture->GetShape();
    const b2Shape& shapeB = *b.fixture->GetShape();
    b2Transform endA, endB;
    sa.GetTransform(&endA, 1);
    sb.GetTransform(&endB, 1);
    const bool touchingAtEnd = b2TestOverlap(&shapeA, 0, &shapeB, 0, endA, endB);
    float t = physics_detail::firstTouch(shapeA, sa, shapeB, sb);
    if (t < 0 && !touchingAtEnd) return;
    if (t < 0) t = 1;
    if (touchingAtEnd) {
        Pair& p = pairs_[k];
        p.a = std::min(a.id, b.id);
        p.b = std::max(a.id, b.id);
        p.own = true;
    }
    reported_.insert(k);
    const b2Vec2 point = physics_detail::meetingPoint(shapeA, sa, shapeB, sb, t);
    reports_.push_back({a.id, b.id, a.fixture->IsSensor() || b.fixture->IsSensor(),
                        a.body->frameVelocity - b.body->frameVelocity, point, t});
}

void PhysicsWorld::recheckOwnPairs() {
    for (auto& [k, p] : pairs_) {
        if (!p.own) continue;
        const ColliderEntry* a = find(p.a);
        const ColliderEntry* b = find(p.b);
        if (!a || !b || !a->fixture || !b->fixture) {
            p.own = p.box2d = false;
            continue;
        }
        p.own = b2TestOverlap(a->fixture->GetShape(), 0, b->fixture->GetShape(), 0,
                              a->body->body->GetTransform(), b->body->body->GetTransform());
    }
}

// ---- reports ------------------------------------------------------------------------------

void PhysicsWorld::dispatch() {
    // Swept contacts in the order they happened along the way, then Box2D's.
    std::stable_sort(reports_.begin(), reports_.end(),
                     [](const Report& x, const Report& y) { return x.order < y.order; });
    std::vector<Report> work;
    work.swap(reports_);
    for (const Report& r : work) {
        deliver(r, true);
        deliver(r, false);
    }
    work.clear();
    if (reports_.empty()) reports_.swap(work);  // keep the capacity
}

void PhysicsWorld::deliver(const Report& r, bool sideA) {
    const uint32_t self = sideA ? r.a : r.b;
    const uint32_t other = sideA ? r.b : r.a;
    ColliderEntry* s = find(self);
    if (!s || !find(other)) return;
    Node* node = s->body->node;
    const size_t count = node->components().size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up again before every call: a handler may have switched either collider off
        // or destroyed either node, and then the rest of this report is dropped.
        s = find(self);
        const ColliderEntry* o = find(other);
        if (!s || !o) return;
        Component* c = node->components()[i].get();
        if (!c->alive()) continue;
        if (r.trigger) {
            c->onTriggerEnter(*o->collider);
            continue;
        }
        const b2Vec2 rv = sideA ? r.relativeVelocity : -r.relativeVelocity;
        Collision collision;
        collision.collider = o->collider;
        collision.node = o->body->node;
        collision.ownCollider = s->collider;
        collision.rigidBody = o->body->rigidBody;
        collision.relativeVelocity = toUnits(rv);
        collision.point = toUnits(r.point);
        c->onCollisionEnter(collision);
    }
}

// ---- public face --------------------------------------------------------------------------

void Physics::install() {
    registerTypes();
    FrameLoop::setStage(Stage::Physics, [](const FrameTime& t) { PhysicsWorld::get().step(t.dt); });
}

void Physics::step(float dt) {
    PhysicsWorld::get().step(dt);
}

Vec2 Physics::gravity() {
    return toUnits(PhysicsWorld::get().gravity());
}

void Physics::setGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        log::warn("physics", "gravity must be finite; kept as it was");
        return;
    }
    PhysicsWorld::get().setGravity(toMetres(g));
}

void Physics::setMaxSubstep(float seconds) {
    if (!(seconds > 0) || std::isinf(seconds)) {
        log::warn("physics", "sub-step of " + std::to_string(seconds) + " s refused; kept as it was");
        return;
    }
    PhysicsWorld::get().setMaxSubstep(seconds);
}

size_t Physics::bodyCount() {
    return PhysicsWorld::get().bodyCount();
}
size_t Physics::touchingPairCount() {
    return PhysicsWorld::get().touchingPairCount();
}

}  // namespace engine
