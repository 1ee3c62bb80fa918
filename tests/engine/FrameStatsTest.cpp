// Frame-time figures: nearest-rank median and 99th percentile, the late frames of the run and
// of its first second (by the frames' own times), and the last second's window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameStats.h"

using engine::FrameStats;

TEST(FrameStatsTest, SummaryCountsLateFramesOfTheRunAndOfItsFirstSecond) {
    struct Case {
        const char* name;
        std::vector<double> samples;
        double median, worst;
        size_t over20, firstSecond;
    };
    std::vector<Case> cases{
        {"steady", std::vector<double>(120, 16.7), 16.7, 16.7, 0, 0},
        // A late frame at the start, one after the first second (60 frames of 16.7 ms is 1002 ms).
        {"start-up hitch", [] {
             std::vector<double> v(120, 16.7);
             v[2] = 45;
             v[90] = 30;
             return v;
         }(), 16.7, 45, 2, 1},
        {"exactly 20 ms is not late", {20, 20, 20}, 20, 20, 0, 0},
        {"empty", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStats stats;
        for (double ms : c.samples) stats.add(ms);
        const FrameStats::Summary s = stats.summary();
        EXPECT_EQ(s.frames, c.samples.size());
        EXPECT_NEAR(s.medianMs, c.median, 1e-3);
        EXPECT_NEAR(s.worstMs, c.worst, 1e-3);
        EXPECT_EQ(s.over20, c.over20);
        EXPECT_EQ(s.over20FirstSecond, c.firstSecond);
    }
}

TEST(FrameStatsTest, DescribeNamesEveryFigure) {
    FrameStats stats;
    for (double ms : {16.0, 17.0, 25.0}) stats.add(ms);
    EXPECT_EQ(FrameStats::describe(stats.summary()),
              "frames 3  median 17.00 ms  99th 25.00 ms  worst 25.00 ms  over 20 ms 1 (first second 1)");
}

TEST(FrameStatsTest, LastSecondFollowsTheNewestFrames) {
    FrameStats stats(false);
    for (int i = 0; i < 60; ++i) stats.add(50);  // 3 s of slow frames
    for (int i = 0; i < 120; ++i) stats.add(10);
    EXPECT_NEAR(stats.lastSecondFps(), 100, 1);
    EXPECT_NEAR(stats.lastSecondWorstMs(), 10, 1e-6);
}
