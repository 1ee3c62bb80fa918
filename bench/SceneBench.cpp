// Scene cost per frame: the component update pass, with and without running tweens, and
// reading world transforms after a parent moved (what drawing and the physics sync do).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace {

// The cheapest useful behaviour: enough work that the call cannot be optimised away.
struct Spinner : engine::Cloneable<Spinner> {
    float angle = 0;
    void update(float dt) override { angle += 90 * dt; }
};

// 20 chains of 10 nested nodes under one root, each with an updating component.
std::vector<engine::Node*> buildScene(int nodes) {
    engine::Scene::reset();
    engine::FrameLoop::reset();
    engine::TweenManager::reset();
    engine::Node* root = engine::Node::create("root");
    std::vector<engine::Node*> all;
    for (int i = 0; i < nodes; ++i) {
        engine::Node* parent = i % 10 == 0 ? root : all.back();
        all.push_back(engine::Node::create("n", parent));
        all.back()->addComponent<Spinner>();
    }
    return all;
}

void BM_SceneFrame200Nodes(benchmark::State& state) {
    buildScene(200);
    engine::FrameLoop::step(1.0f / 60);  // starts everything once
    for (auto _ : state) engine::FrameLoop::step(1.0f / 60);
    state.counters["nodes"] = static_cast<double>(engine::Scene::active().nodeCount());
    engine::Scene::reset();
}
BENCHMARK(BM_SceneFrame200Nodes);

void BM_SceneFrame200Nodes50Tweens(benchmark::State& state) {
    const std::vector<engine::Node*> all = buildScene(200);
    for (int i = 0; i < 50; ++i) {
        engine::Node* n = all[static_cast<size_t>(i * 4)];
        if (i % 2)
            engine::Tween::moveLocalX(n, 100.0f + i, 1.0f).setLoops(-1, engine::LoopType::Yoyo);
        else
            engine::Tween::rotate(n, engine::Vec3{0, 0, 180}, 2.0f).setLoops(-1, engine::LoopType::Yoyo);
    }
    engine::FrameLoop::step(1.0f / 60);
    for (auto _ : state) engine::FrameLoop::step(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(engine::TweenManager::activeCount());
    engine::TweenManager::reset();
    engine::Scene::reset();
}
BENCHMARK(BM_SceneFrame200Nodes50Tweens);

// A moved root makes every world transform stale; reading them all recomputes each once.
void BM_WorldTransforms200AfterParentMove(benchmark::State& state) {
    const std::vector<engine::Node*> all = buildScene(200);
    engine::Node* root = engine::Scene::active().roots().front();
    float x = 0;
    for (auto _ : state) {
        root->setLocalPosition(x += 0.5f, 0);
        float sum = 0;
        for (engine::Node* n : all) sum += n->worldPosition().x;
        benchmark::DoNotOptimize(sum);
    }
    engine::Scene::reset();
}
BENCHMARK(BM_WorldTransforms200AfterParentMove);

// Nothing moved: a read is a cached lookup.
void BM_WorldTransforms200Unchanged(benchmark::State& state) {
    const std::vector<engine::Node*> all = buildScene(200);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (engine::Node* n : all) sum += n->transformVersion();
        benchmark::DoNotOptimize(sum);
    }
    engine::Scene::reset();
}
BENCHMARK(BM_WorldTransforms200Unchanged);

// Copying a small template (what every thrown knife costs).
void BM_CloneTemplate(benchmark::State& state) {
    buildScene(0);
    engine::Node* tmpl = engine::Node::create("spKnife");
    tmpl->addComponent<Spinner>();
    engine::Node::create("blade", tmpl)->addComponent<Spinner>();
    engine::Node::create("handle", tmpl);
    engine::Node* shoot = engine::Node::create("parentShoot");
    for (auto _ : state) {
        shoot->destroyChildren();
        engine::Scene::active().flushDestroyed();
        benchmark::DoNotOptimize(tmpl->clone(shoot));
    }
    engine::Scene::reset();
}
BENCHMARK(BM_CloneTemplate);

}  // namespace
