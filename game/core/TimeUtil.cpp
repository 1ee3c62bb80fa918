#include "core/TimeUtil.h"

#include <cmath>

#include "engine/Clock.h"

namespace game {
namespace {
int currentUtcOffset() {
    // The engine gives whole seconds; the cast only narrows to the field's type.
    return static_cast<int>(engine::Clock::localUtcOffset(engine::Clock::now()));
}
}  // namespace

const int TimeUtil::TimeZoneInSecond = currentUtcOffset();

double TimeUtil::GetCurrentTimeMillsecond() {
    return engine::Clock::now() * 1000.0;
}

double TimeUtil::GetCurrentTime() {
    return engine::Clock::now();
}

int TimeUtil::GetCurrentDay() {
    return LocalDay(GetCurrentTime(), TimeZoneInSecond);
}

int TimeUtil::LocalDay(double secondsSince1970, int utcOffsetSeconds) {
    return static_cast<int>(std::floor((secondsSince1970 + utcOffsetSeconds) / DayInSecond));
}

}  // namespace game
