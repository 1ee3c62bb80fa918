#include "core/TimeUtil.h"

#include <cmath>

#include "engine/Clock.h"

namespace game {
namespace {
// Worked out on first use, so that a day number asked for during another file's static
// initialisation already sees the real offset rather than a not-yet-initialised zero.
int startUpUtcOffset() {
    // The engine gives whole seconds; the cast only narrows to the field's type.
    static const int offset = static_cast<int>(engine::Clock::localUtcOffset(engine::Clock::now()));
    return offset;
}
}  // namespace

const int TimeUtil::TimeZoneInSecond = startUpUtcOffset();

double TimeUtil::GetCurrentTimeMillsecond() {
    return engine::Clock::now() * 1000.0;
}

double TimeUtil::GetCurrentTime() {
    return engine::Clock::now();
}

int TimeUtil::GetCurrentDay() {
    return LocalDay(GetCurrentTime(), startUpUtcOffset());
}

int TimeUtil::LocalDay(double secondsSince1970, int utcOffsetSeconds) {
    return static_cast<int>(std::floor((secondsSince1970 + utcOffsetSeconds) / DayInSecond));
}

}  // namespace game
