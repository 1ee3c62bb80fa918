/*
 * Turns one clock reading per frame into frame times, for a report at exit and an overlay. start()
 * hooks afterRender() into the Render stage, where each reading less the one before goes into the
 * FrameStats that overlayText() and printReport() draw on. They share one State; start() replaces
 * its stats and picks its clock, while skipGap() and quitAfter() set fields that the next
 * afterRender() acts on.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/FrameStats.h"
#include "engine/Input.h"
#include "engine/Overlay.h"
#include "engine/Preload.h"
#include "AppLifecycle.h"

namespace app::frame_times {
namespace {

struct State {
    bool started = false;
    bool headless = false;
    bool report = false;
    bool overlay = false;
    bool gap = true;  // no previous frame to measure from
    double last = 0;  // milliseconds on the clock of the mode
    double lastOverlayUpdate = -1e9;
    long frames = 0;
    long quitAfter = 0;
    // The renderer is gone when the report prints: its figures as last seen.
    size_t textureBytes = 0;  // the most
    size_t reloaded = 0;
    engine::FrameStats stats{true};
};

State& state() {
    static State s;
    return s;
}

// With `cpu`, counts the calling thread's processor time alone, so work on other threads is left
// out.
double nowMs(bool cpu) {
    timespec t{};
    clock_gettime(cpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string overlayText(const engine::FrameStats& stats) {
    const long fps = std::lround(stats.lastSecondFps());
    const double worst = stats.lastSecondWorstMs();
    char text[64];
    // The worst time is cut to one decimal, not rounded: 16.78 gives 16 and 167 % 10 = 7, shown as
    // 16.7.
    std::snprintf(text, sizeof text, "%ld fps\nworst %d.%d ms", fps, static_cast<int>(worst),
                  static_cast<int>(worst * 10) % 10);
    return text;
}

void afterRender(const engine::FrameTime&) {
    State& s = state();
    // Raised before the test, the count starts at 1, so a quitAfter of 0 never matches.
    if (++s.frames == s.quitAfter) lifecycle::quit();
    if (s.report && !s.headless) {
        s.textureBytes = std::max(s.textureBytes, engine::preload::textureBytes());
        s.reloaded = engine::preload::reloaded();
    }
    const double now = nowMs(s.headless);
    // After a gap `last` is unset or stale, so this frame just starts the next interval: 5 seconds
    // away add no 5000 ms frame.
    if (!s.gap) s.stats.add(now - s.last);
    s.gap = false;
    s.last = now;
    // The text changes four times a second: a figure that changes every frame cannot be read.
    if (s.overlay && now - s.lastOverlayUpdate >= 250) {
        s.lastOverlayUpdate = now;
        engine::overlay::setText(overlayText(s.stats));
    }
}

void printReport() {
    const State& s = state();
    const std::string line = engine::FrameStats::describe(s.stats.summary());
    std::fprintf(stderr, "zestwick: frame times (%s): %s\n", s.headless ? "CPU per frame" : "between presents",
                 line.c_str());
    if (!s.headless)
        std::fprintf(stderr, "zestwick: pictures decoded in a frame that drew them: %zu (first frame left out); "
                     "textures at most %.1f MB; decoded again after the texture budget let them go: %zu\n",
                     engine::preload::decodedInFrame(), static_cast<double>(s.textureBytes) / 1e6,
                     s.reloaded);
}

}  // namespace

void start(bool headless, bool report) {
    State& s = state();
    if (s.started) return;
    s.started = true;
    s.headless = headless;
    s.report = report;
    // Only a report keeps every frame; the overlay needs the last second alone.
    s.stats = engine::FrameStats(report);
    engine::FrameLoop::addAfter(engine::Stage::Render, afterRender);
    // The State was built by state() above, before this registration; exit runs in reverse order,
    // so the report prints before the State is destroyed.
    if (report) std::atexit(printReport);
    if (headless) return;
    engine::Input::addListener([](const engine::InputEvent& e) {
        if (e.type != engine::InputEvent::Type::KeyDown || e.key != "F3") return false;
        State& st = state();
        st.overlay = !st.overlay;
        // Far enough back that the next frame passes the 250 ms test.
        st.lastOverlayUpdate = -1e9;
        engine::overlay::setText(st.overlay ? overlayText(st.stats) : std::string());
        return true;
    });
}

void quitAfter(int frames) { state().quitAfter = frames; }

void skipGap() { state().gap = true; }

}  // namespace app::frame_times
