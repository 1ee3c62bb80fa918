// FrameStats: frame times of a run, for the player's overlay (F3) and a tester's report
// (--frame-stats). A window adds the time between presents; a headless run adds the CPU time
// a frame took. Keeps every sample for the summary (four bytes a frame: an hour at 60 fps is
// under 1 MB), or only the last second.
// Plain data, no clock of its own; main thread only.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    // Over 20 ms a frame is late at 60 fps pacing, whatever the screen's refresh.
    static constexpr double kLateMs = 20.0;

    struct Summary {
        size_t frames = 0;
        double medianMs = 0;
        double p99Ms = 0;
        double worstMs = 0;
        size_t over20 = 0;
        size_t over20FirstSecond = 0;  // of those, in the run's first second (start-up hitches)
    };

    // keepAll false: only the last second is kept (an overlay's figures, no summary of the run).
    explicit FrameStats(bool keepAll = true) : keepAll_(keepAll) {}

    void add(double milliseconds);
    Summary summary() const;
    // "frames 3600  median 16.67 ms  99th 17.40 ms  worst 19.10 ms  over 20 ms 0 (first second 0)"
    static std::string describe(const Summary& s);

    // The frames of the last second (by their own times): how many, and the worst of them.
    double lastSecondFps() const;
    double lastSecondWorstMs() const;

private:
    bool keepAll_ = true;
    std::vector<float> samples_;
    size_t windowStart_ = 0;  // first sample of the last second
    double windowSum_ = 0;    // milliseconds from windowStart_ to the end
};

}  // namespace engine
