// FramePacer: decides how a window's frame loop keeps its frame rate. Two clocks must never
// both pace the frames: where the present waits for the screen (vsync), a sleep on top of it
// beats against the screen's refresh and every so often makes a frame wait for the sleep and
// for the screen in a row (a late frame), or leaves a refresh without a new frame.
//   - No vsync: sleep so that the presents keep a schedule 1 / target fps apart.
//   - Vsync: the first frames run unslept and measure the screen's refresh from the times
//     between presents. A screen at most 10 % faster than the target paces alone (a 60 Hz
//     screen runs a 60 fps target at its own 60 Hz). A faster screen gets that schedule too,
//     each sleep ending half a refresh early, so the present lands on the refresh nearest its
//     time.
//   - A screen that stops pacing (the presents no longer wait, e.g. a window moved to a screen
//     the driver does not sync to) falls back to the sleep; restart() measures again (after
//     time away, or on another screen).
// Plain logic on times given to it, no clock of its own, so the tests drive it directly.
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    enum class Mode { Measuring, ScreenPaces, Sleeps };

    explicit FramePacer(bool vsync);

    // After a frame has been presented (`presented`: when its present returned). Answers the
    // time to sleep until before the next frame, or nothing.
    std::optional<Clock::time_point> afterPresent(Clock::time_point presented, int targetFps);
    // Forgets the measured refresh (the next frames measure it again).
    void restart();

    Mode mode() const { return mode_; }
    // The time between unslept presents as measured: the screen's refresh where it waits (0
    // before it is known, without vsync, or after the screen stopped pacing), milliseconds.
    double refreshMs() const { return refreshMs_; }

    // Frames measured before deciding, and frames a paced screen is watched over.
    static constexpr size_t kMeasureFrames = 30;
    static constexpr size_t kWatchFrames = 60;

private:
    bool vsync_;
    Mode mode_;
    double refreshMs_ = 0;
    std::optional<Clock::time_point> lastPresent_;
    std::optional<Clock::time_point> nextPresent_;  // the sleeping schedule's next present
    std::vector<double> intervals_;  // between presents, in the current measure or watch
};

}  // namespace engine
