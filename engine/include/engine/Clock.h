// The device's wall clock: seconds since 1970-01-01 UTC as a double.
// Tests and headless runs replace it with a virtual clock that only moves when told to
// (the frame loop advances it by each frame's delta). A shift moves the device clock
// forwards or backwards, as a player changing the phone's time would.
#pragma once
#include <cstdint>

namespace engine {

class Clock {
public:
    // Current wall-clock time, including any shift.
    static double now();

    // Switches to a virtual clock that starts at the given time and stands still.
    static void useVirtual(double startSeconds);
    // Back to the system clock (the shift is kept).
    static void useSystem();
    static bool isVirtual();
    // Moves the virtual clock on; ignored on the system clock.
    static void advance(double seconds);
    // Moves the device clock by delta seconds (either sign), on either clock.
    static void shift(double deltaSeconds);
    static double shiftSeconds();

    // Offset of local time from UTC at the given wall-clock time, in seconds (TZ honoured).
    static int64_t localUtcOffset(double atSeconds);
};

}  // namespace engine
