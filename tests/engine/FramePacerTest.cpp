// Frame pacing against simulated screens: a present that waits for the screen's next refresh
// (or returns at once), the pacer's sleep, and the resulting times between presents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/FramePacer.h"

using engine::FramePacer;

namespace {

struct Screen {
    double refreshMs = 0;  // 0: the present never waits
    double workMs = 3;     // the frame's own work before its present
};

// Runs `frames` frames; answers the times between presents from the frame `from` on.
std::vector<double> run(FramePacer& pacer, const Screen& screen, int targetFps, int frames, int from,
                        double* t = nullptr, int* sleeps = nullptr) {
    const auto base = FramePacer::Clock::time_point{};
    auto at = [&](double ms) {
        return base + std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    };
    double now = t ? *t : 1000;
    double lastPresent = -1;
    std::vector<double> intervals;
    for (int i = 0; i < frames; ++i) {
        now += screen.workMs;
        if (screen.refreshMs > 0) now = std::ceil(now / screen.refreshMs - 1e-9) * screen.refreshMs;
        if (i >= from && lastPresent >= 0) intervals.push_back(now - lastPresent);
        lastPresent = now;
        if (const auto until = pacer.afterPresent(at(now), targetFps)) {
            if (sleeps) ++*sleeps;
            now = std::max(now, std::chrono::duration<double, std::milli>(*until - base).count());
        }
    }
    if (t) *t = now;
    return intervals;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

}  // namespace

TEST(FramePacerTest, EachScreenGetsOneClockAndEvenFrames) {
    struct Case {
        const char* name;
        bool vsync;
        Screen screen;
        int targetFps;
        FramePacer::Mode mode;
        double meanMs;      // the frames' pace after the first second
        double largestMs;   // no interval above this
    };
    const std::vector<Case> cases{
        {"60 Hz screen paces a 60 fps target", true, {1000.0 / 60}, 60, FramePacer::Mode::ScreenPaces, 16.667, 16.67},
        {"a virtual 16 ms refresh paces alone", true, {16.0}, 60, FramePacer::Mode::ScreenPaces, 16.0, 16.01},
        {"50 Hz screen: as fast as it goes", true, {20.0}, 60, FramePacer::Mode::ScreenPaces, 20.0, 20.01},
        {"60 Hz screen, 30 fps: every second refresh", true, {1000.0 / 60}, 30, FramePacer::Mode::Sleeps, 33.333, 33.34},
        // 60 does not divide 144: frames of two and three refreshes, never more.
        {"144 Hz screen keeps 60 fps", true, {1000.0 / 144}, 60, FramePacer::Mode::Sleeps, 16.667, 20.84},
        {"vsync asked, present never waits", true, {0}, 60, FramePacer::Mode::Sleeps, 16.667, 16.67},
        {"no vsync", false, {0}, 60, FramePacer::Mode::Sleeps, 16.667, 16.67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(c.vsync);
        const std::vector<double> intervals = run(pacer, c.screen, c.targetFps, 600, 120);
        EXPECT_EQ(pacer.mode(), c.mode);
        EXPECT_NEAR(mean(intervals), c.meanMs, c.meanMs * 0.01);
        EXPECT_LE(*std::max_element(intervals.begin(), intervals.end()), c.largestMs);
    }
}

TEST(FramePacerTest, AScreenThatPacesIsNeverSleptOnAndSlowStartUpFramesDoNotPassForItsRefresh) {
    FramePacer pacer(true);
    double t = 0;
    int sleeps = 0;
    run(pacer, {1000.0 / 60, 45}, 60, 8, 0, &t, &sleeps);  // loading frames, each three refreshes
    run(pacer, {1000.0 / 60}, 60, 600, 0, &t, &sleeps);
    EXPECT_EQ(pacer.mode(), FramePacer::Mode::ScreenPaces);
    EXPECT_NEAR(pacer.refreshMs(), 1000.0 / 60, 0.01);
    EXPECT_EQ(sleeps, 0);
}

TEST(FramePacerTest, AScreenThatStopsWaitingFallsBackToTheSleepAndRestartMeasuresAgain) {
    FramePacer pacer(true);
    double t = 0;
    run(pacer, {16.0}, 60, 100, 0, &t);
    ASSERT_EQ(pacer.mode(), FramePacer::Mode::ScreenPaces);
    // The presents stop waiting: within a watch the pace is back at the target, not at 16 ms.
    const std::vector<double> after = run(pacer, {0}, 60, 300, 2 * FramePacer::kWatchFrames, &t);
    EXPECT_EQ(pacer.mode(), FramePacer::Mode::Sleeps);
    EXPECT_EQ(pacer.refreshMs(), 0);
    EXPECT_NEAR(mean(after), 16.667, 0.05);

    pacer.restart();
    EXPECT_EQ(pacer.mode(), FramePacer::Mode::Measuring);
    run(pacer, {16.0}, 60, 100, 0, &t);
    EXPECT_EQ(pacer.mode(), FramePacer::Mode::ScreenPaces);
}
