// TimeUtil: the game's clock. Seconds since 1970-01-01 UTC as a double, read from the engine's
// wall clock (so the virtual clock of tests and headless runs, and a shifted device clock, are
// followed), and the local day number that resets the daily counters.
// The local offset is worked out once at start-up: a time-zone or daylight-saving change while
// the game runs is picked up at the next launch, never in the middle of a session.
// Safe from any thread: it only reads the clock.
#pragma once

namespace game {

class TimeUtil {
public:
    static constexpr int MinuteInSecond = 60;
    static constexpr int HourInSecond = 3600;
    static constexpr int DayInSecond = 86400;
    static constexpr int WeekInSecond = 7 * DayInSecond;
    // Local time minus UTC in whole seconds, taken at static initialisation.
    static const int TimeZoneInSecond;

    static double GetCurrentTimeMillsecond();
    static double GetCurrentTime();
    // Whole local days since 1970-01-01; changes at local midnight.
    static int GetCurrentDay();
    // The local day number of a clock value under a given offset (what GetCurrentDay computes).
    static int LocalDay(double secondsSince1970, int utcOffsetSeconds);
};

}  // namespace game
