// Benchmark helper: the game scene with the main menu open, as a player sees it before a tap,
// drawn into a headless 720 x 1280 software frame, in a fresh data folder of the benchmark's own
// (so no earlier run's unlocks, spins or cash change what is built). step() runs frames of game
// time at 60 fps. buildMenu() answers the display, or nothing where no software renderer opens.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/InvokeFunc.h"
#include "engine/Clock.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "gameplay/GameScene.h"
#include "root/GameRegistry.h"
#include "screens/MainMenuWindow.h"

namespace bench_support {

constexpr float kFrame = 1.0f / 60;

inline void step(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine::FrameLoop::step(kFrame);
}

inline std::unique_ptr<engine::Display> buildMenu(const std::string& dataFolderName) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto display = engine::Display::open({"bench", 720, 1280, true, false});
    const auto data = std::filesystem::temp_directory_path() / dataFolderName;
    std::filesystem::remove_all(data);
    engine::paths::setDataDir(data.string());
    engine::Scene::reset();
    engine::FrameLoop::reset();
    engine::TweenManager::reset();
    engine::Clock::useVirtual(1'000'000);
    engine::FrameLoop::addAfter(engine::Stage::Update,
                                [](const engine::FrameTime&) { game::InvokeFunc::HandleInvokeFuncs(); });
    game::GameRegistry::RegisterAll();
    game::GameScene::load();
    step(0.1);
    game::MainMenuWindow::Show();
    step(0.5);
    if (display) display->renderFrame();
    return display;
}

}  // namespace bench_support
