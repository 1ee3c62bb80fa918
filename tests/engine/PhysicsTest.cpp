// Physics: the thrown-knife sweep at several frame rates, triggers on the way, falling bodies,
// switching colliders off, reports on both sides, destruction from inside a report, and the
// body settings in layout units and degrees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SceneTestKit.h"
#include "engine/FrameLoop.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider;
using engine::Collision;
using engine::FrameLoop;
using engine::Node;
using engine::Physics;
using engine::RigidBody2D;
using engine::Stage;
using engine::Vec2;
using engine::Vec3;

// Writes "<self> hit <other>" and "<self> trigger <other>" into a shared journal; hooks let a
// test act from inside a report.
class Reporter : public engine::Cloneable<Reporter> {
public:
    explicit Reporter(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    std::function<void(Reporter&, const Collision&)> onHit;
    std::function<void(Reporter&, Collider&)> onTrigger;
    std::vector<Collision> hits;

    void onCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        if (journal_) journal_->push_back(node()->name() + " hit " + c.node->name());
        if (onHit) onHit(*this, c);
    }
    void onTriggerEnter(Collider& other) override {
        if (journal_) journal_->push_back(node()->name() + " trigger " + other.node()->name());
        if (onTrigger) onTrigger(*this, other);
    }

private:
    std::vector<std::string>* journal_;
};

enum class Kind { Static, Kinematic, Dynamic };

class PhysicsTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Physics::install();
        Physics::setGravity({0, -981});
    }

    Node* box(const std::string& name, Node* parent, Vec2 at, Kind kind, Vec2 size = {32, 80},
              bool trigger = false, Vec2 offset = {}) {
        Node* n = Node::create(name, parent);
        n->setLocalPosition(at.x, at.y);
        if (kind != Kind::Static) n->addComponent<RigidBody2D>()->setKinematic(kind == Kind::Kinematic);
        auto* c = n->addComponent<BoxCollider2D>(size, offset);
        c->setTrigger(trigger);
        n->addComponent<Reporter>(&journal);
        return n;
    }

    // Moves the node's local y from 0 to -300 over 0.04 s on the default out-quad curve, the way
    // the throw tween does: in the tween stage, after physics. The move starts `phase` of a
    // frame late, as a tween started from a scheduler call would.
    void throwDown(Node* knife, float phase) {
        auto elapsed = std::make_shared<float>(-phase);
        FrameLoop::addAfter(Stage::Tweens, [knife = knife->handle(), elapsed](const engine::FrameTime& t) {
            if (!knife) return;
            *elapsed += t.dt;
            const float u = std::clamp(*elapsed / 0.04f, 0.0f, 1.0f);
            knife->setLocalPosition(knife->localPosition().x, -300 * (1 - (1 - u) * (1 - u)));
        });
    }

    void run(int fps, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames; ++i) frame(1.0f / fps);
    }
};

// The flying knife is a kinematic body teleported by its tween: Box2D alone would never see it
// meet the kinematic stuck knives.
TEST_F(PhysicsTest, FlyingKnifeReportsTheStuckKnifeAtItsEndAndNeverTheOneBeside) {
    for (int fps : {30, 60, 144})
        for (int phase = 0; phase < 6; ++phase) {
            SCOPED_TRACE("fps " + std::to_string(fps) + ", phase " + std::to_string(phase));
            engine::Scene::reset();
            FrameLoop::reset();
            Physics::install();
            journal.clear();
            Node* shoot = Node::create("shoot");
            shoot->setLocalPosition(0, 100);
            Node* knife = box("knife", shoot, {0, 0}, Kind::Kinematic);
            // Stuck knives keep their pivot at the board's centre and their box on the rim.
            Node* board = Node::create("board");
            board->setLocalPosition(0, -400);
            box("stuck", board, {0, 0}, Kind::Kinematic, {32, 80}, false, {0, 200});
            box("beside", board, {40, 0}, Kind::Kinematic, {32, 80}, false, {0, 200});
            run(fps, 0.1f);
            ASSERT_TRUE(journal.empty());

            throwDown(knife, phase / 6.0f / fps);
            run(fps, 0.3f);
            EXPECT_EQ(journal, (zwtest::Journal{"knife hit stuck", "stuck hit knife"}));
            EXPECT_NEAR(knife->worldPosition().y, -200, 1e-3);
        }
}

TEST_F(PhysicsTest, TweenedKnifeReportsTheStuckKnife) {
    engine::TweenManager::install();
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        journal.clear();
        Node* shoot = Node::create("shoot");
        Node* knife = box("knife", shoot, {0, 0}, Kind::Kinematic);
        box("stuck", shoot, {0, -300}, Kind::Kinematic);
        box("beside", shoot, {40, -300}, Kind::Kinematic);
        run(fps, 0.05f);
        engine::Tween::moveLocalY(knife, -300, 0.04f);
        run(fps, 0.3f);
        EXPECT_EQ(journal, (zwtest::Journal{"knife hit stuck", "stuck hit knife"}));
        shoot->destroy();
        run(fps, 0.05f);
    }
}

TEST_F(PhysicsTest, TriggersPassedOnTheWayAreReportedInTheOrderMet) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        journal.clear();
        Node* shoot = Node::create("shoot");
        Node* knife = box("knife", shoot, {0, 0}, Kind::Kinematic);
        box("apple", shoot, {0, -150}, Kind::Static, {40, 40}, true);
        box("away", shoot, {100, -150}, Kind::Static, {40, 40}, true);
        box("stuck", shoot, {0, -300}, Kind::Kinematic);
        run(fps, 0.05f);
        throwDown(knife, 0);
        run(fps, 0.3f);
        EXPECT_EQ(journal, (zwtest::Journal{"knife trigger apple", "apple trigger knife", "knife hit stuck",
                                            "stuck hit knife"}));
        shoot->destroy();
        run(fps, 0.05f);
    }
}

// Rim items turn with the board; at 720 degrees a second a 30 fps frame carries an item 84
// units along the rim, far more than its own size.
TEST_F(PhysicsTest, TurningBoardCarriesItsItemsThroughWhatStandsOnTheRim) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        journal.clear();
        Node* board = Node::create("board");
        box("apple", board, {0, 0}, Kind::Static, {20, 20}, true, {0, 200});
        Node* probe = box("probe", nullptr, {0, 0}, Kind::Kinematic, {20, 20});
        const float at = 12 * engine::kDegToRad;  // half way through the first 30 fps frame
        probe->setLocalPosition(-200 * std::sin(at), 200 * std::cos(at));
        probe->setLocalEulerAngles({0, 0, 12});
        run(fps, 0.05f);
        journal.clear();  // standing start: nothing touches yet
        const int id = FrameLoop::addAfter(Stage::Tweens, [board](const engine::FrameTime& t) {
            board->setLocalEulerAngles({0, 0, board->localEulerAngles().z + 720 * t.dt});
        });
        run(fps, 1.0f / 30);
        FrameLoop::remove(id);
        run(fps, 0.05f);
        EXPECT_EQ(journal, (zwtest::Journal{"apple trigger probe", "probe trigger apple"}));
        board->destroy();
        probe->destroy();
        run(fps, 0.05f);
    }
}

// What falls when the board breaks: gravity scale 4, thrown up and sideways, spinning.
TEST_F(PhysicsTest, FallingPiecesLeaveTheScreenWithinASecondAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        engine::Random::seed(7);
        Node* drop = Node::create("drop");  // nested and turned, as the drop container may be
        drop->setLocalPosition(30, 100);
        drop->setLocalEulerAngles({0, 0, 25});
        std::vector<Node*> pieces;
        for (int i = 0; i < 20; ++i) {
            Node* n = Node::create("piece", drop);
            n->setLocalPosition(engine::Random::range(-100.0f, 100.0f),
                                engine::Random::range(-100.0f, 100.0f));
            n->addComponent<BoxCollider2D>(Vec2{60, 60})->setEnabled(false);
            auto* rb = n->addComponent<RigidBody2D>();
            rb->setGravityScale(4);
            const float side = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
            rb->setVelocity(
                {side * engine::Random::range(300.0f, 500.0f), engine::Random::range(500.0f, 800.0f)});
            rb->setAngularVelocity(engine::Random::range(300.0f, 500.0f));
            pieces.push_back(n);
        }
        // One more whose height is easy to predict: 600 up from the centre, g = 4 * 981.
        Node* probe = Node::create("probe", drop);
        auto* rb = probe->addComponent<RigidBody2D>();
        rb->setGravityScale(4);
        rb->setVelocity({0, 600});
        rb->setAngularVelocity(90);
        const float startAngle = probe->worldRotationZ();
        const float startY = probe->worldPosition().y;

        run(fps, 0.5f);
        const float expectY = startY + 600 * 0.5f - 0.5f * 4 * 981 * 0.25f;
        EXPECT_NEAR(probe->worldPosition().y, expectY, 20);  // semi-implicit Euler at <= 1/60 s
        EXPECT_NEAR(std::remainder(probe->worldRotationZ() - startAngle - 45, 360.0f), 0, 0.5);

        run(fps, 0.5f);
        for (Node* n : pieces) EXPECT_LT(n->worldPosition().y, -640 - 40) << "still on screen";
        drop->destroy();
        frame();
    }
}

TEST_F(PhysicsTest, SwitchedOffCollidersReportNothing) {
    // A stuck knife switched off is flown through; switched on again where the knife now
    // stands, the pair begins then.
    Node* knife = box("knife", nullptr, {0, 0}, Kind::Kinematic);
    Node* stuck = box("stuck", nullptr, {0, -300}, Kind::Kinematic);
    stuck->getComponent<BoxCollider2D>()->setEnabled(false);
    frame();
    throwDown(knife, 0);
    run(60, 0.2f);
    EXPECT_TRUE(journal.empty());
    stuck->getComponent<BoxCollider2D>()->setEnabled(true);
    run(60, 0.1f);
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("knife hit stuck", "stuck hit knife"));

    // Box2D's side: a dynamic box falls through a ground that is switched off.
    journal.clear();
    box("ground", nullptr, {500, -200}, Kind::Static, {400, 40})
        ->getComponent<BoxCollider2D>()
        ->setEnabled(false);
    box("crate", nullptr, {500, 0}, Kind::Dynamic, {40, 40});
    run(60, 1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, ColliderSwitchedOffInsideAReportGetsNoMoreReports) {
    Node* shoot = Node::create("shoot");
    Node* knife = box("knife", shoot, {0, 0}, Kind::Kinematic);
    box("apple", shoot, {0, -100}, Kind::Static, {40, 40}, true);
    box("heart", shoot, {0, -200}, Kind::Static, {40, 40}, true);
    box("stuck", shoot, {0, -300}, Kind::Kinematic);
    knife->getComponent<Reporter>()->onTrigger = [](Reporter& self, Collider&) {
        self.node()->getComponent<BoxCollider2D>()->setEnabled(false);
    };
    frame();
    throwDown(knife, 0);
    run(30, 0.2f);  // at 30 fps all three are met in the first frame of the move
    EXPECT_EQ(journal, (zwtest::Journal{"knife trigger apple"}));
}

TEST_F(PhysicsTest, BothSidesHearOfAContactOnceWithEachOthersParts) {
    // Box2D's own contact: a crate dropped on the ground, left to rest there.
    Node* ground = box("ground", nullptr, {0, -200}, Kind::Static, {400, 40});
    Node* crate = box("crate", nullptr, {0, 0}, Kind::Dynamic, {40, 40});
    run(60, 1.5f);
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("crate hit ground", "ground hit crate"));
    const auto& crateHits = crate->getComponent<Reporter>()->hits;
    const auto& groundHits = ground->getComponent<Reporter>()->hits;
    ASSERT_EQ(crateHits.size(), 1u);
    ASSERT_EQ(groundHits.size(), 1u);
    EXPECT_EQ(crateHits[0].collider, ground->getComponent<BoxCollider2D>());
    EXPECT_EQ(crateHits[0].ownCollider, crate->getComponent<BoxCollider2D>());
    EXPECT_EQ(crateHits[0].rigidBody, nullptr);  // the ground is a static collider
    EXPECT_LT(crateHits[0].relativeVelocity.y, -100);
    EXPECT_EQ(groundHits[0].node, crate);
    EXPECT_EQ(groundHits[0].rigidBody, crate->getComponent<RigidBody2D>());
    EXPECT_GT(groundHits[0].relativeVelocity.y, 100);
    EXPECT_NEAR(crate->worldPosition().y, -160, 3);  // resting on top, written back to the node
    EXPECT_EQ(Physics::touchingPairCount(), 1u);

    // The swept contact tells the same.
    Node* knife = box("knife", nullptr, {1000, 0}, Kind::Kinematic);
    Node* stuck = box("stuck", nullptr, {1000, -300}, Kind::Kinematic);
    frame();
    throwDown(knife, 0);
    run(60, 0.2f);
    const auto& knifeHits = knife->getComponent<Reporter>()->hits;
    ASSERT_EQ(knifeHits.size(), 1u);
    EXPECT_EQ(knifeHits[0].node, stuck);
    EXPECT_EQ(knifeHits[0].rigidBody, stuck->getComponent<RigidBody2D>());
    EXPECT_LT(knifeHits[0].relativeVelocity.y, -1000);  // it flies 300 units in 0.04 s
    EXPECT_NEAR(knifeHits[0].point.x, 1000, 17);
    EXPECT_NEAR(knifeHits[0].point.y, -260, 40);
    ASSERT_EQ(stuck->getComponent<Reporter>()->hits.size(), 1u);
    EXPECT_EQ(stuck->getComponent<Reporter>()->hits[0].node, knife);
}

TEST_F(PhysicsTest, DestroyingNodesInsideReportsIsSafe) {
    struct Case {
        const char* name;
        bool knifeDestroysApple;  // the game collects an apple that way
        bool knifeDestroysItself;
        zwtest::Journal expected;
    };
    const Case cases[] = {
        {"apple eaten", true, false, {"knife trigger apple", "knife hit stuck", "stuck hit knife"}},
        {"knife gone", false, true, {"knife trigger apple"}},
        {"both", true, true, {"knife trigger apple"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene::reset();
        FrameLoop::reset();
        Physics::install();
        journal.clear();
        Node* shoot = Node::create("shoot");
        Node* knife = box("knife", shoot, {0, 0}, Kind::Kinematic);
        Node* apple = box("apple", shoot, {0, -150}, Kind::Static, {40, 40}, true);
        box("stuck", shoot, {0, -300}, Kind::Kinematic);
        knife->getComponent<Reporter>()->onTrigger = [&c, apple = apple->handle()](Reporter& self,
                                                                                   Collider&) {
            if (c.knifeDestroysApple && apple) apple->destroy();
            if (c.knifeDestroysItself) self.node()->destroy();
        };
        frame();
        throwDown(knife, 0);
        run(30, 0.3f);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(Physics::bodyCount(), 3u - c.knifeDestroysApple - c.knifeDestroysItself);
    }
}

TEST_F(PhysicsTest, BodiesMoveInLayoutUnitsAndDegreesAndFollowTheirNodes) {
    Node* holder = Node::create("holder");
    holder->setLocalPosition(50, 50);
    Node* n = Node::create("body", holder);
    auto* rb = n->addComponent<RigidBody2D>();
    rb->setKinematic(true);
    rb->setVelocity({100, 0});
    rb->setAngularVelocity(90);
    run(60, 1.0f);
    EXPECT_NEAR(n->worldPosition().x, 150, 0.5);  // kinematic: no gravity
    EXPECT_NEAR(n->worldPosition().y, 50, 1e-3);
    EXPECT_NEAR(n->worldRotationZ(), 90, 0.1);

    // Dynamic from now on: gravity takes over, the sideways speed stays.
    rb->setKinematic(false);
    rb->setAngularVelocity(0);
    run(60, 0.5f);
    EXPECT_LT(rb->velocity().y, -400);
    EXPECT_NEAR(rb->velocity().x, 100, 0.5);

    // Frozen: a spin asked for is not taken.
    rb->setFreezeRotation(true);
    rb->setAngularVelocity(360);
    const float angle = n->worldRotationZ();
    run(60, 0.5f);
    EXPECT_NEAR(n->worldRotationZ(), angle, 1e-3);
    EXPECT_EQ(rb->angularVelocity(), 0);

    // Moving the node (its parent, even) moves the body: no snap back to where it fell.
    rb->setGravityScale(0);
    rb->setVelocity({0, 0});
    const float localX = n->localPosition().x;
    holder->setLocalPosition(-500, 300);
    frame();
    EXPECT_NEAR(n->worldPosition().x, -500 + localX, 1e-3);
    n->setWorldPosition({0, 0, 0});
    run(60, 0.2f);
    EXPECT_NEAR(n->worldPosition().x, 0, 1e-3);
    EXPECT_NEAR(n->worldPosition().y, 0, 1e-3);

    // Out of the world while switched off; back with its velocity.
    rb->setVelocity({0, 200});
    rb->setEnabled(false);
    EXPECT_EQ(Physics::bodyCount(), 0u);
    run(60, 0.5f);
    EXPECT_NEAR(n->worldPosition().y, 0, 1e-3);
    rb->setEnabled(true);
    run(60, 0.5f);
    EXPECT_NEAR(n->worldPosition().y, 100, 1);
}

TEST_F(PhysicsTest, CopiesJoinTheWorldWithTheSettingsOfTheOriginal) {
    Node* knife = box("knife", nullptr, {0, 0}, Kind::Kinematic, {32, 80});
    knife->getComponent<RigidBody2D>()->setGravityScale(10);
    knife->getComponent<BoxCollider2D>()->setOffset({0, 200});
    Node* copy = knife->clone(nullptr);
    ASSERT_NE(copy->getComponent<RigidBody2D>(), nullptr);
    EXPECT_TRUE(copy->getComponent<RigidBody2D>()->isKinematic());
    EXPECT_EQ(copy->getComponent<RigidBody2D>()->gravityScale(), 10);
    EXPECT_EQ(copy->getComponent<BoxCollider2D>()->offset(), (Vec2{0, 200}));
    EXPECT_EQ(Physics::bodyCount(), 2u);
    // Standing on one another from the start: the pair begins once, at the first step.
    run(60, 0.2f);
    EXPECT_EQ(journal, (zwtest::Journal{"knife hit knife", "knife hit knife"}));
}

TEST_F(PhysicsTest, TemplatesSetUpBodiesAndColliders) {
    auto tmpl = engine::Templates::parse("knife", R"({
        "name": "knife", "tag": "knife", "position": [0, -300],
        "components": [
            {"type": "RigidBody2D", "kinematic": true, "gravityScale": 10, "freezeRotation": true,
             "velocity": [5, 6], "angularVelocity": 30},
            {"type": "BoxCollider2D", "offset": [0, 200], "size": [32, 80], "trigger": true}
        ]})");
    ASSERT_NE(tmpl, nullptr);
    Node* knife = engine::Templates::instantiate(*tmpl, nullptr);
    ASSERT_NE(knife, nullptr);
    auto* rb = knife->getComponent<RigidBody2D>();
    auto* collider = knife->getComponent<BoxCollider2D>();
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->gravityScale(), 10);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4);
    EXPECT_NEAR(rb->velocity().y, 6, 1e-4);
    EXPECT_EQ(rb->angularVelocity(), 0);  // frozen first: the spin is dropped
    EXPECT_EQ(collider->offset(), (Vec2{0, 200}));
    EXPECT_EQ(collider->size(), (Vec2{32, 80}));
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_EQ(collider->attachedRigidBody(), rb);
    // Its box is where the template put it: on the rim at (0, -100).
    box("probe", nullptr, {0, -100}, Kind::Static, {10, 10});
    frame();
    EXPECT_THAT(journal, ::testing::ElementsAre("probe trigger knife"));
}

TEST_F(PhysicsTest, BoxesScaleWithTheirNodesAndVanishAtScaleZero) {
    Node* board = Node::create("board");
    board->setLocalScale({0, 0, 1});
    box("apple", board, {0, 0}, Kind::Static, {40, 40}, true, {0, 200});
    Node* probe = box("probe", nullptr, {0, 100}, Kind::Kinematic, {10, 10});
    run(60, 0.1f);
    EXPECT_TRUE(journal.empty());           // at scale 0 the apple is nowhere, not at the centre
    board->setLocalScale({0.5f, 0.5f, 1});  // the rim item comes to (0, 100)
    run(60, 0.1f);
    EXPECT_EQ(journal, (zwtest::Journal{"apple trigger probe", "probe trigger apple"}));
    (void)probe;
}

}  // namespace

// Positions and angles no body can take (a level record turning the board by 3e38 degrees, a
// tween gone wild) stop at the physics boundary: Box2D never sees them, the body stays where it
// was, and it still collides once its node is back somewhere real.
TEST_F(PhysicsTest, UnusablePosesNeverReachTheWorld) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        Vec3 position;
        float rotation;
    } poses[] = {
        {"nan x", {nan, 0, 0}, 0},        {"infinite y", {0, -inf, 0}, 0},    {"3e38 x", {3e38f, 0, 0}, 0},
        {"1e20 both", {1e20f, 1e20f, 0}, 0}, {"nan angle", {0, 0, 0}, nan},     {"infinite angle", {0, 0, 0}, inf},
        {"3e38 degrees", {0, 0, 0}, 3e38f},
    };
    for (Kind kind : {Kind::Static, Kind::Kinematic, Kind::Dynamic})
        for (const auto& p : poses) {
            SCOPED_TRACE(std::string(p.what) + ", kind " + std::to_string(int(kind)));
            engine::Scene::reset();
            FrameLoop::reset();
            Physics::install();
            Physics::setGravity({0, 0});
            journal.clear();
            // Made at the bad pose, and moved to it after a first step.
            Node* born = box("born", nullptr, {0, 0}, kind);
            born->setLocalPosition(p.position);
            born->setLocalEulerAngles(Vec3{0, 0, p.rotation});
            Node* moved = box("moved", nullptr, {500, 0}, kind);
            run(60, 0.05f);
            moved->setLocalPosition(p.position);
            moved->setLocalEulerAngles(Vec3{0, 0, p.rotation});
            run(60, 0.05f);
            // Back somewhere real, both meet a wall.
            Node* wall = box("wall", nullptr, {0, -300}, Kind::Kinematic, {400, 40});
            (void)wall;
            for (Node* n : {born, moved}) {
                n->setLocalEulerAngles(Vec3{0, 0, 0});
                n->setLocalPosition(0, -300);
            }
            run(60, 0.1f);
            EXPECT_NE(std::find(journal.begin(), journal.end(), "wall hit born"), journal.end());
            EXPECT_NE(std::find(journal.begin(), journal.end(), "wall hit moved"), journal.end());
        }
}
