// One frame of a busy screen: 200 nodes (a board with its items and knives, window parts),
// each with a component, and 50 tweens running on them (endless spins and swings, window
// moves and fades, the board's rotation programme as a looping sequence). Measured as the whole
// frame loop step, which includes the scene's component update, and as the tween update alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace {

using namespace engine;

// Stands for the game's per-node components: a little work per update.
class Ticker : public Cloneable<Ticker> {
public:
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0;
};

constexpr int kParents = 20;
constexpr int kChildren = 9;  // 20 parents + 180 children = 200 nodes
constexpr int kTweens = 50;

struct BusyScene {
    std::vector<Node*> nodes;
    float alpha = 1;

    BusyScene() {
        Scene::reset();
        FrameLoop::reset();
        TweenManager::reset();
        for (int p = 0; p < kParents; ++p) {
            Node* parent = Node::create("parent");
            parent->addComponent<Ticker>();
            nodes.push_back(parent);
            for (int c = 0; c < kChildren; ++c) {
                Node* child = Node::create("child", parent);
                child->addComponent<Ticker>();
                child->setLocalPosition(Vec3{static_cast<float>(c) * 10, 0, 0});
                nodes.push_back(child);
            }
        }
        // 1 looping programme sequence of 2 steps, counted as 3 tweens, and 47 single tweens.
        auto programme = Sequence::create();
        programme.append(Tween::rotateBy(nodes[0], {0, 0, 200}, 2.0f).setEase(Ease::InOutSine))
            .append(Tween::rotateBy(nodes[0], {0, 0, 80}, 0.7f).setEase(Ease::InOutSine))
            .setLoops(-1);
        for (int i = 3; i < kTweens; ++i) {
            Node* n = nodes[(i * 37) % nodes.size()];
            switch (i % 4) {
                case 0:
                    Tween::rotateBy(n, {0, 0, -360}, 3.0f).setEase(Ease::Linear).setLoops(-1);
                    break;
                case 1:
                    Tween::moveLocalY(n, 40, 0.8f).setLoops(-1, LoopType::Yoyo);
                    break;
                case 2:
                    Tween::scale(n, 1.2f, 0.5f).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo);
                    break;
                default:
                    Tween::value(1, 0, 1.5f, [this](float a) { alpha = a; })
                        .setTarget(n)
                        .setLoops(-1, LoopType::Yoyo);
                    break;
            }
        }
        FrameLoop::step(1.0f / 60);  // starts everything
    }
    ~BusyScene() {
        TweenManager::reset();
        Scene::reset();
        FrameLoop::reset();
    }
};

void BM_TweenFrameWithSceneUpdate(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) FrameLoop::step(1.0f / 60);
    benchmark::DoNotOptimize(scene.alpha);
    state.counters["tweens"] = static_cast<double>(TweenManager::activeCount());
}
BENCHMARK(BM_TweenFrameWithSceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_TweenUpdateOnly(benchmark::State& state) {
    BusyScene scene;
    for (auto _ : state) TweenManager::update(1.0f / 60);
    benchmark::DoNotOptimize(scene.alpha);
}
BENCHMARK(BM_TweenUpdateOnly)->Unit(benchmark::kMicrosecond);

// The board's cycle: a fresh two-step sequence built and played out, as every 2.7 s in play.
void BM_BuildAndPlayOneProgrammeCycle(benchmark::State& state) {
    BusyScene scene;
    Node* board = scene.nodes[1];
    for (auto _ : state) {
        auto seq = Sequence::create();
        seq.append(Tween::rotateBy(board, {0, 0, 200}, 0.02f))
            .append(Tween::rotateBy(board, {0, 0, 80}, 0.02f));
        seq.appendCallback([] {});
        while (seq.isActive()) TweenManager::update(0.05f);
    }
}
BENCHMARK(BM_BuildAndPlayOneProgrammeCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
