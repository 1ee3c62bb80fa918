// The cash ranking's figures: building its table of 100 players, opening the window up to its
// first drawn frame (720 x 1280, software renderer), and one step of scrolling its list (the
// content moves by a fifth of a row and the pool hands rows that left the view to the other
// end), logic only and drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "MenuScene.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "screens/CashRankWindow.h"
#include "screens/MainMenuWindow.h"
#include "ui/ScrollViewTool.h"

namespace {

using bench_support::kFrame;
using bench_support::step;

std::unique_ptr<engine::Display> buildMenu() { return bench_support::buildMenu("zestwick-bench-cash-rank"); }

void BM_CashRankBuildTable(benchmark::State& state) {
    for (auto _ : state) {
        game::CashRankWindow w;
        w.awake();
        benchmark::DoNotOptimize(w.data.size());
    }
}
BENCHMARK(BM_CashRankBuildTable)->Unit(benchmark::kMicrosecond);

// From the button press to the first frame: the window built from its template, its rows
// filled, one frame run and, in the drawn variant, drawn.
void openToFirstFrame(benchmark::State& state, bool drawn) {
    auto display = buildMenu();
    if (drawn && !display) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        game::CashRankWindow::Show();
        engine::FrameLoop::step(kFrame);
        if (drawn) display->renderFrame();
        state.PauseTiming();
        game::CashRankWindow::Close();
        step(0.1);
        engine::Scene::active().flushDestroyed();
        state.ResumeTiming();
    }
}
void BM_CashRankOpenToFirstFrame(benchmark::State& state) {
    openToFirstFrame(state, false);
}
BENCHMARK(BM_CashRankOpenToFirstFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_CashRankOpenToFirstFrameDrawn(benchmark::State& state) {
    openToFirstFrame(state, true);
}
BENCHMARK(BM_CashRankOpenToFirstFrameDrawn)->Iterations(100)->Unit(benchmark::kMicrosecond);

// One frame of a steady scroll: the content moves 20 units and the frame runs (the pool checks
// every 0.1 seconds, so every sixth step also moves rows). Down the list and back up again.
void scrollSteps(benchmark::State& state, bool drawn) {
    auto display = buildMenu();
    if (drawn && !display) {
        state.SkipWithError("no software renderer");
        return;
    }
    game::CashRankWindow* w = game::CashRankWindow::Show();
    step(0.5);
    auto* content = w && w->svt ? w->svt->itemsContent : nullptr;
    auto* rect = content ? content->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
        state.SkipWithError("the ranking has no list content");
        return;
    }
    constexpr float kStep = 20, kEnd = 96 * 100 - 600;
    float y = 0, dir = 1;
    for (auto _ : state) {
        y += dir * kStep;
        if (y >= kEnd || y <= 0) dir = -dir;
        rect->setAnchoredPosition({rect->anchoredPosition().x, y});
        engine::FrameLoop::step(kFrame);
        if (drawn) display->renderFrame();
    }
}

void BM_CashRankScrollStep(benchmark::State& state) {
    scrollSteps(state, false);
}
BENCHMARK(BM_CashRankScrollStep)->Unit(benchmark::kMicrosecond);

void BM_CashRankScrollStepDrawn(benchmark::State& state) {
    scrollSteps(state, true);
}
BENCHMARK(BM_CashRankScrollStepDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
