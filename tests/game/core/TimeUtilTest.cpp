// The game clock follows the engine's wall clock; the local day turns at local midnight.
#include <gtest/gtest.h>

#include "core/TimeUtil.h"
#include "engine/Clock.h"

using game::TimeUtil;

TEST(TimeUtil, ClockFollowsTheVirtualAndShiftedDeviceClock) {
    engine::Clock::useVirtual(1'700'000'000.25);
    EXPECT_DOUBLE_EQ(TimeUtil::GetCurrentTime(), 1'700'000'000.25);
    EXPECT_DOUBLE_EQ(TimeUtil::GetCurrentTimeMillsecond(), 1'700'000'000'250.0);
    engine::Clock::advance(1.5);
    engine::Clock::shift(-3600.0);
    EXPECT_DOUBLE_EQ(TimeUtil::GetCurrentTime(), 1'700'000'001.75 - 3600.0);
    EXPECT_EQ(TimeUtil::WeekInSecond, 604800);
}

TEST(TimeUtil, LocalDayCountsWholeLocalDaysSince1970) {
    struct Case {
        double utcSeconds;
        int offset;
        int expectedDay;
    };
    const Case cases[] = {
        {0.0, 0, 0},
        {86399.9, 0, 0},
        {86400.0, 0, 1},
        {16 * 3600.0, 8 * 3600, 1},  // 1970-01-01T16:00Z is local midnight at +8
        {16 * 3600.0 - 1, 8 * 3600, 0},
        {4 * 3600.0, -5 * 3600, -1},  // still 1969-12-31 at -5: the floor, not a cut to zero
        {-1.0, 0, -1},
        {1'700'000'000.0, 0, 19675},  // 2023-11-14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utcSeconds);
        EXPECT_EQ(TimeUtil::LocalDay(c.utcSeconds, c.offset), c.expectedDay);
    }
}

TEST(TimeUtil, CurrentDayChangesAtLocalMidnight) {
    const int day = 19675;
    const double localMidnightUtc = double(day) * TimeUtil::DayInSecond - TimeUtil::TimeZoneInSecond;
    engine::Clock::useVirtual(localMidnightUtc - 60.0);  // 23:59 local
    EXPECT_EQ(TimeUtil::GetCurrentDay(), day - 1);
    engine::Clock::advance(120.0);  // 00:01 local
    EXPECT_EQ(TimeUtil::GetCurrentDay(), day);
}

TEST(TimeUtil, ZoneOffsetIsTheLocalOffsetAtStartUp) {
    // Taken once; it only differs from now if a daylight-saving change fell inside this test run.
    const auto offsetNow = engine::Clock::localUtcOffset(engine::Clock::now());
    EXPECT_EQ(TimeUtil::TimeZoneInSecond, offsetNow);
}
