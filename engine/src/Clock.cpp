/*
 * Gives the time in seconds since the Unix epoch, from the system clock or from a virtual one that
 * moves only when told to. The shift is added to both and survives a switch between them.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
bool g_virtual = false;
double g_virtualNow = 0.0;
double g_shift = 0.0;
}  // namespace

double Clock::now() {
    if (g_virtual) return g_virtualNow + g_shift;
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    return duration_cast<duration<double>>(since).count() + g_shift;
}

void Clock::useVirtual(double startSeconds) {
    g_virtual = true;
    g_virtualNow = startSeconds;
}

void Clock::useSystem() { g_virtual = false; }
bool Clock::isVirtual() { return g_virtual; }

void Clock::advance(double seconds) {
    // Has no effect on the system clock.
    if (g_virtual) g_virtualNow += seconds;
}

void Clock::shift(double deltaSeconds) { g_shift += deltaSeconds; }
double Clock::shiftSeconds() { return g_shift; }

int64_t Clock::localUtcOffset(double atSeconds) {
    const std::time_t t = static_cast<std::time_t>(atSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC at that moment: UTC+2 gives 7200.
    return static_cast<int64_t>(local.tm_gmtoff);
}

}  // namespace engine
