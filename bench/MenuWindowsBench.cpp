// The windows the menu opens for coins: the knife collection (its 16 designs in the grid), the
// lucky wheel, the settings and the rating prompt, each from its template to its first drawn
// frame (720 x 1280, software renderer), as a player's tap has it. The plain variants are the
// window's build and one frame of logic; the Drawn ones also draw that frame. Target for the
// collection, drawn: under 3 ms of CPU. BM_CollectionOpenFrameDrawn is a later frame of the open
// collection over the menu, drawing only: under 12 ms (the menu's turning rays lie under its
// panel and are left out; the collection's own rays and dimmed backdrop remain).
#include <benchmark/benchmark.h>

#include <memory>

#include "MenuScene.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "screens/ChooseSetsWindow.h"
#include "screens/GameRateWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "screens/MainMenuWindow.h"
#include "screens/SettingsWindow.h"

namespace {

using bench_support::kFrame;
using bench_support::step;

std::unique_ptr<engine::Display> buildMenu() { return bench_support::buildMenu("zestwick-bench-menu-windows"); }

// From the button press to the first frame: the window built from its template, shown, one
// frame run and, in the drawn variant, drawn. Closing and clearing away stay outside the timing.
template <class W>
void openToFirstFrame(benchmark::State& state, bool drawn) {
    auto display = buildMenu();
    if (drawn && !display) {
        state.SkipWithError("no software renderer");
        return;
    }
    // The first opening loads the template and its pictures; a player's later taps find them.
    W::Show();
    step(0.1);
    W::Close();
    step(0.5);
    for (auto _ : state) {
        W::Show();
        engine::FrameLoop::step(kFrame);
        if (drawn) display->renderFrame();
        state.PauseTiming();
        W::Close();
        step(0.5);
        engine::Scene::active().flushDestroyed();
        state.ResumeTiming();
    }
}

void BM_CollectionOpenToFirstFrame(benchmark::State& state) {
    openToFirstFrame<game::ChooseSetsWindow>(state, false);
}
BENCHMARK(BM_CollectionOpenToFirstFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_CollectionOpenToFirstFrameDrawn(benchmark::State& state) {
    openToFirstFrame<game::ChooseSetsWindow>(state, true);
}
BENCHMARK(BM_CollectionOpenToFirstFrameDrawn)->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_LuckyWheelOpenToFirstFrame(benchmark::State& state) {
    openToFirstFrame<game::LuckyWheelWindow>(state, false);
}
BENCHMARK(BM_LuckyWheelOpenToFirstFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_LuckyWheelOpenToFirstFrameDrawn(benchmark::State& state) {
    openToFirstFrame<game::LuckyWheelWindow>(state, true);
}
BENCHMARK(BM_LuckyWheelOpenToFirstFrameDrawn)->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_SettingsOpenToFirstFrame(benchmark::State& state) {
    openToFirstFrame<game::SettingsWindow>(state, false);
}
BENCHMARK(BM_SettingsOpenToFirstFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_SettingsOpenToFirstFrameDrawn(benchmark::State& state) {
    openToFirstFrame<game::SettingsWindow>(state, true);
}
BENCHMARK(BM_SettingsOpenToFirstFrameDrawn)->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_RatingPromptOpenToFirstFrame(benchmark::State& state) {
    openToFirstFrame<game::GameRateWindow>(state, false);
}
BENCHMARK(BM_RatingPromptOpenToFirstFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_RatingPromptOpenToFirstFrameDrawn(benchmark::State& state) {
    openToFirstFrame<game::GameRateWindow>(state, true);
}
BENCHMARK(BM_RatingPromptOpenToFirstFrameDrawn)->Iterations(100)->Unit(benchmark::kMicrosecond);

// For comparison: a frame of the menu alone, and a later frame of the open collection (the
// window built and laid out, only drawing left), both drawn.
void BM_MenuFrameDrawn(benchmark::State& state) {
    auto display = buildMenu();
    if (!display) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        engine::FrameLoop::step(kFrame);
        display->renderFrame();
    }
}
BENCHMARK(BM_MenuFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_CollectionOpenFrameDrawn(benchmark::State& state) {
    auto display = buildMenu();
    if (!display) {
        state.SkipWithError("no software renderer");
        return;
    }
    game::ChooseSetsWindow::Show();
    step(0.5);
    for (auto _ : state) {
        engine::FrameLoop::step(kFrame);
        display->renderFrame();
    }
}
BENCHMARK(BM_CollectionOpenFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
