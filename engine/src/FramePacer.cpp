#include "engine/FramePacer.h"

#include <algorithm>

namespace engine {
namespace {

// A screen this much faster than the target still paces alone: 10 % covers the usual 59.94,
// 60 and 62.5 Hz (a virtual screen's whole-millisecond refresh) of a 60 fps target.
constexpr double kPacesAloneWithin = 0.9;

double medianOf(std::vector<double> values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

FramePacer::FramePacer(bool vsync) : vsync_(vsync), mode_(vsync ? Mode::Measuring : Mode::Sleeps) {}

void FramePacer::restart() {
    mode_ = vsync_ ? Mode::Measuring : Mode::Sleeps;
    refreshMs_ = 0;
    lastPresent_.reset();
    nextPresent_.reset();
    intervals_.clear();
}

std::optional<FramePacer::Clock::time_point> FramePacer::afterPresent(Clock::time_point presented, int targetFps) {
    const double budgetMs = 1000.0 / std::max(1, targetFps);
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(budgetMs));
    if (lastPresent_ && mode_ != Mode::Sleeps)
        intervals_.push_back(std::chrono::duration<double, std::milli>(presented - *lastPresent_).count());
    lastPresent_ = presented;

    if (mode_ == Mode::Measuring && intervals_.size() >= kMeasureFrames) {
        // The median: a slow start-up frame or two does not pass for the refresh.
        refreshMs_ = medianOf(intervals_);
        intervals_.clear();
        mode_ = refreshMs_ >= budgetMs * kPacesAloneWithin ? Mode::ScreenPaces : Mode::Sleeps;
    } else if (mode_ == Mode::ScreenPaces && intervals_.size() >= kWatchFrames) {
        if (medianOf(intervals_) < budgetMs * kPacesAloneWithin) {
            mode_ = Mode::Sleeps;
            refreshMs_ = 0;  // whatever the screen does now, it is not what was measured
            nextPresent_.reset();
        }
        intervals_.clear();
    }
    if (mode_ != Mode::Sleeps) return std::nullopt;

    // The presents keep to a schedule of their own, one budget apart, so a late wake-up or a
    // present that waited for the screen costs no frame rate; a frame or more behind, the
    // schedule starts again from here instead of rushing to catch up.
    if (!nextPresent_ || presented > *nextPresent_ + budget) nextPresent_ = presented;
    *nextPresent_ += budget;
    // Half a refresh early: the present that follows waits for the refresh nearest the schedule.
    const double earlyMs = refreshMs_ > 0 && refreshMs_ < budgetMs ? refreshMs_ / 2 : 0;
    return *nextPresent_ -
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(earlyMs));
}

}  // namespace engine
