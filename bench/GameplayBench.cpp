// Gameplay cost per frame, logic only (nothing is drawn): the busiest frame of a level, the one
// in which the board breaks and every stuck knife, item and piece starts to fall, and a frame
// of that fall. The "Drawn" variants are the same frames as a player gets them: the playing
// screen over the world, drawn by the software renderer into a 720 x 1280 frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/InvokeFunc.h"
#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GameScene.h"
#include "root/GameRegistry.h"
#include "screens/GameMainWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A full board: 16 knives already stuck, the 10 thrown in this level, 4 apples, a snowflake,
// a heart and a bomb, on a board that keeps turning.
const char* kFullBoard =
    "1={\"maxLife\":10,\"rotates\":[[360, 3, 1]],\"isBoss\":false,\"img\":\"1\","
    "\"knifes\":[0,22,45,67,90,112,135,157,180,202,225,247,270,292,315,337],"
    "\"apples\":[11,101,191,281],\"snows\":[56],\"hearts\":[146],\"bombs\":[236]}\n";

void step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine::FrameLoop::step(kFrame);
}

game::GamePlay* buildGame() {
    // Scores and coins of these runs are saved; keep them out of the player's own folder.
    engine::paths::setDataDir((std::filesystem::temp_directory_path() / "zestwick-bench").string());
    engine::Scene::reset();
    engine::FrameLoop::reset();
    engine::TweenManager::reset();
    engine::Clock::useVirtual(1'000'000);
    // The scheduler's pass, as the application runs it every frame.
    engine::FrameLoop::addAfter(engine::Stage::Update,
                                [](const engine::FrameTime&) { game::InvokeFunc::HandleInvokeFuncs(); });
    game::GamePlay::levelOverrides.clear();
    game::GamePlay::loadLevelOverrides(kFullBoard);
    game::GameRegistry::RegisterAll();
    game::GameScene::load();
    step(0.1);
    game::GamePlay* play = game::GamePlay::Instance;
    play->EnterGame(false);
    step(0.5);
    return play;
}

// The next full board: the first one is loaded by hand, every later one comes 1.5 s after the
// last break, as in play. Then a moment for it to grow in.
void loadFullBoard(game::GamePlay* play, bool first) {
    game::GamePlay::levelOverrides[play->level + 1] = game::GamePlay::levelOverrides[1];
    if (first)
        play->LoadGame(play->level + 1);
    else
        step(1.55);
    step(0.4);
}

void BM_BoardBreakFrame(benchmark::State& state) {
    game::GamePlay* play = buildGame();
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        loadFullBoard(play, first);
        first = false;
        state.ResumeTiming();
        play->LevelClear();
        engine::FrameLoop::step(kFrame);
    }
    state.counters["falling"] = static_cast<double>(play->parentDrop->childCount());
    state.counters["nodes"] = static_cast<double>(engine::Scene::active().nodeCount());
    state.counters["bodies"] = static_cast<double>(engine::Physics::bodyCount());
    state.counters["tweens"] = static_cast<double>(engine::TweenManager::activeCount());
}
BENCHMARK(BM_BoardBreakFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The second after the break, before the next level sweeps the fallen away (1.5 s later).
void BM_FallingFrame(benchmark::State& state) {
    game::GamePlay* play = buildGame();
    size_t falling = 0;
    int frames = 60;
    bool first = true;
    for (auto _ : state) {
        if (frames == 60) {
            state.PauseTiming();
            loadFullBoard(play, first);
            first = false;
            play->LevelClear();
            engine::FrameLoop::step(kFrame);
            falling = play->parentDrop->childCount();
            frames = 0;
            state.ResumeTiming();
        }
        engine::FrameLoop::step(kFrame);
        ++frames;
    }
    state.counters["falling"] = static_cast<double>(falling);
}
BENCHMARK(BM_FallingFrame)->Unit(benchmark::kMicrosecond);

void BM_SpinningBoardFrame(benchmark::State& state) {
    game::GamePlay* play = buildGame();
    loadFullBoard(play, true);
    for (auto _ : state) engine::FrameLoop::step(kFrame);
}
BENCHMARK(BM_SpinningBoardFrame)->Unit(benchmark::kMicrosecond);

// The game as the player sees it: the headless software frame (opened first, so that labels
// are measured with the real font) and the playing screen, which loads level 1 as it opens.
struct DrawnGame {
    std::unique_ptr<engine::Display> display;
    game::GamePlay* play = nullptr;
};

DrawnGame buildDrawnGame() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DrawnGame g;
    g.display = engine::Display::open({"bench", 720, 1280, true, false});
    g.play = buildGame();
    game::GameMainWindow::Show();
    step(0.6);
    return g;
}

void BM_BoardBreakFrameDrawn(benchmark::State& state) {
    DrawnGame g = buildDrawnGame();
    if (!g.display) {
        state.SkipWithError("no software renderer");
        return;
    }
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        loadFullBoard(g.play, first);
        first = false;
        state.ResumeTiming();
        g.play->LevelClear();
        engine::FrameLoop::step(kFrame);
        g.display->renderFrame();
    }
    state.counters["falling"] = static_cast<double>(g.play->parentDrop->childCount());
    state.counters["nodes"] = static_cast<double>(engine::Scene::active().nodeCount());
}
BENCHMARK(BM_BoardBreakFrameDrawn)->Iterations(300)->Unit(benchmark::kMicrosecond);

// A frame of the fall, drawn: the pieces, knives and items are spread over the screen.
void BM_FallingFrameDrawn(benchmark::State& state) {
    DrawnGame g = buildDrawnGame();
    if (!g.display) {
        state.SkipWithError("no software renderer");
        return;
    }
    int frames = 60;
    bool first = true;
    for (auto _ : state) {
        if (frames == 60) {
            state.PauseTiming();
            loadFullBoard(g.play, first);
            first = false;
            g.play->LevelClear();
            engine::FrameLoop::step(kFrame);
            frames = 0;
            state.ResumeTiming();
        }
        engine::FrameLoop::step(kFrame);
        g.display->renderFrame();
        ++frames;
    }
}
BENCHMARK(BM_FallingFrameDrawn)->Unit(benchmark::kMicrosecond);

// An ordinary frame of play, drawn: the full board turning under the playing screen.
void BM_SpinningBoardFrameDrawn(benchmark::State& state) {
    DrawnGame g = buildDrawnGame();
    if (!g.display) {
        state.SkipWithError("no software renderer");
        return;
    }
    loadFullBoard(g.play, true);
    for (auto _ : state) {
        engine::FrameLoop::step(kFrame);
        g.display->renderFrame();
    }
}
BENCHMARK(BM_SpinningBoardFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
