#include "WindowRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "AppLifecycle.h"
#include "GameAutoPlay.h"
#include "GameStart.h"
#include "WindowSettings.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/Recorder.h"
#include "engine/Paths.h"

namespace app {
namespace {
std::atomic<bool> g_quitSignal{false};

void onQuitSignal(int) { g_quitSignal = true; }

std::filesystem::path windowSettingsFile() { return std::filesystem::path(engine::paths::dataDir()) / "window.ini"; }

bool storedFullscreen() { return window_settings::readFullscreen(windowSettingsFile()); }

void storeFullscreen(bool on) {
    if (!window_settings::writeFullscreen(windowSettingsFile(), on))
        engine::log::warn("window", "cannot keep the fullscreen choice in " + windowSettingsFile().string());
}

// Without --size the window takes the largest phone shape (9:16, at most 720x1280) that fits
// the screen it opens on.
engine::DisplayDef windowDef(const Options& options) {
    engine::DisplayDef def;  // titled with the app's name
    def.width = options.sizeGiven ? options.width : 720;
    def.height = options.sizeGiven ? options.height : 1280;
    def.fitToScreen = !options.sizeGiven;
    def.fullscreen = options.fullscreen.value_or(storedFullscreen());
    def.headless = false;
    def.icon = "appicon/256";  // drawn by the asset generator, also installed in the icon theme
    return def;
}
}  // namespace

int runWindow(const Options& options) {
    auto display = engine::Display::open(windowDef(options));
    if (!display) {
        std::fprintf(stderr, "zestwick: cannot open a window (see the log above)\n");
        return 1;
    }
    // Away means frozen, as a phone holds a paused app: the sound stops where it is and no frame
    // runs until the foreground step has been taken. The window keeps showing the game, veiled
    // with a pause sign, so a frozen picture never looks like a hang.
    bool stillDue = false;
    auto toBackground = [&stillDue] {
        lifecycle::goBackground();
        engine::Audio::setPaused(true);
        stillDue = true;
    };
    auto toForeground = [] {
        lifecycle::goForeground();
        engine::Audio::setPaused(false);
    };
    display->setCallbacks({toBackground, toForeground, lifecycle::quit, storeFullscreen});
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
    std::signal(SIGHUP, onQuitSignal);  // the terminal that started us closed

    engine::FrameLoop::setTargetFps(options.fps);
    startGame(options, false);

    using Clock = engine::FramePacer::Clock;
    engine::FramePacer pacer(display->presentsWithVsync());
    auto last = Clock::now();
    while (!lifecycle::quitRequested()) {
        if (g_quitSignal) lifecycle::quit();
        // `--autoplay --levels N` ends the window too once its levels are played.
        if (GameAutoPlay::Instance && GameAutoPlay::Instance->finished()) lifecycle::quit();
        if (lifecycle::inBackground()) {
            const bool exposed = display->takeExposed();
            if (std::exchange(stillDue, false) || exposed) display->presentStill();
            display->waitEvents(100);
            last = Clock::now();  // the time away is no frame time
            pacer.restart();      // and the window may come back on another screen
            continue;
        }
        const auto frameStart = Clock::now();
        // A long stall (a dragged window, a debugger) must not become one giant physics step.
        const float dt = std::min(std::chrono::duration<float>(frameStart - last).count(), 0.1f);
        last = frameStart;
        engine::FrameLoop::step(dt);  // presents at its end
        if (const auto until = pacer.afterPresent(Clock::now(), engine::FrameLoop::targetFps()))
            std::this_thread::sleep_until(*until);
    }
    return 0;
}

}  // namespace app
