// Physics steps at the game's busiest moments: the board breaking (40 pieces, knives and items
// falling at gravity scale 4, colliders off as the game leaves them, or on), and a knife flying
// past a full, spinning board (every stuck knife and rim item swept each frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

using engine::BoxCollider2D;
using engine::Node;
using engine::Physics;
using engine::RigidBody2D;

constexpr float kFrame = 1.0f / 60;
constexpr int kRelaunchEvery = 60;  // a second of falling, then thrown up again

void launch(const std::vector<Node*>& pieces) {
    for (Node* n : pieces) {
        n->setLocalPosition(engine::Random::range(-150.0f, 150.0f), engine::Random::range(-150.0f, 150.0f));
        auto* rb = n->getComponent<RigidBody2D>();
        const float side = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
        rb->setVelocity(
            {side * engine::Random::range(300.0f, 500.0f), engine::Random::range(500.0f, 800.0f)});
        rb->setAngularVelocity(engine::Random::range(-500.0f, 500.0f));
    }
}

void BM_PhysicsStep_40FallingBodies(benchmark::State& state) {
    const bool collidersOn = state.range(0) != 0;
    engine::Scene::reset();
    engine::Random::seed(3);
    Node* drop = Node::create("drop");
    std::vector<Node*> pieces;
    for (int i = 0; i < 40; ++i) {
        Node* n = Node::create("piece", drop);
        n->addComponent<BoxCollider2D>(engine::Vec2{32, 80})->setEnabled(collidersOn);
        n->addComponent<RigidBody2D>()->setGravityScale(4);
        pieces.push_back(n);
    }
    launch(pieces);
    Physics::step(kFrame);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kRelaunchEvery == 0) {
            state.PauseTiming();
            launch(pieces);
            Physics::step(kFrame);  // the teleport back is not what is measured
            state.ResumeTiming();
        }
        Physics::step(kFrame);
    }
    engine::Scene::reset();
}
BENCHMARK(BM_PhysicsStep_40FallingBodies)->Arg(0)->Arg(1)->ArgName("colliders");

// A board of 15 stuck knives and 5 rim items turning 200 degrees a second, and a knife
// flying at it: every one of them is swept every frame.
void BM_PhysicsStep_SpinningBoardAndFlyingKnife(benchmark::State& state) {
    engine::Scene::reset();
    Node* board = Node::create("board");
    board->setLocalPosition(0, 200);
    for (int i = 0; i < 15; ++i) {
        Node* k = Node::create("stuck", board);
        k->setLocalEulerAngles({0, 0, 24.0f * i});
        k->addComponent<RigidBody2D>()->setKinematic(true);
        k->addComponent<BoxCollider2D>(engine::Vec2{32, 80}, engine::Vec2{0, 200});
    }
    for (int i = 0; i < 5; ++i) {
        Node* item = Node::create("apple", board);
        item->setLocalEulerAngles({0, 0, 12.0f + 72.0f * i});
        item->addComponent<BoxCollider2D>(engine::Vec2{60, 60}, engine::Vec2{0, 200})->setTrigger(true);
    }
    Node* knife = Node::create("knife");
    knife->addComponent<RigidBody2D>()->setKinematic(true);
    knife->addComponent<BoxCollider2D>(engine::Vec2{32, 80});
    Physics::step(kFrame);
    float angle = 0;
    int frames = 0;
    for (auto _ : state) {
        angle += 200 * kFrame;
        board->setLocalEulerAngles({0, 0, angle});
        // Three frames of flight from y -500 towards the rim, then back to the start.
        const int phase = frames++ % 3;
        knife->setLocalPosition(0, -500.0f + 100.0f * phase);
        Physics::step(kFrame);
    }
    engine::Scene::reset();
}
BENCHMARK(BM_PhysicsStep_SpinningBoardAndFlyingKnife);

}  // namespace
