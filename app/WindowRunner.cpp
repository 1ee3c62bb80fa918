#include "WindowRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "AppLifecycle.h"
#include "GameStart.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"

namespace app {
namespace {
std::atomic<bool> g_quitSignal{false};

void onQuitSignal(int) { g_quitSignal = true; }

// Without --size the window takes a phone-like shape that fits a common desktop screen.
engine::DisplayDef windowDef(const Options& options) {
    engine::DisplayDef def;  // titled with the app's name
    def.width = options.sizeGiven ? options.width : 540;
    def.height = options.sizeGiven ? options.height : 960;
    def.headless = false;
    return def;
}
}  // namespace

int runWindow(const Options& options) {
    auto display = engine::Display::open(windowDef(options));
    if (!display) {
        std::fprintf(stderr, "zestwick: cannot open a window (see the log above)\n");
        return 1;
    }
    display->setCallbacks({lifecycle::goBackground, lifecycle::goForeground, lifecycle::quit});
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);

    engine::FrameLoop::setTargetFps(options.fps);
    startGame(options, false);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!lifecycle::quitRequested()) {
        if (g_quitSignal) lifecycle::quit();
        const auto frameStart = Clock::now();
        // A long stall (a dragged window, a debugger) must not become one giant physics step.
        const float dt = std::min(std::chrono::duration<float>(frameStart - last).count(), 0.1f);
        last = frameStart;
        engine::FrameLoop::step(dt);
        const auto budget = std::chrono::duration<double>(1.0 / std::max(1, engine::FrameLoop::targetFps()));
        std::this_thread::sleep_until(frameStart + budget);
    }
    return 0;
}

}  // namespace app
