// FrameTimes: the program's frame-time readouts. In a window a frame's time is the time
// between its present and the one before (what a player sees); headless it is the CPU time the
// frame took (the virtual clock makes wall time meaningless there). Measured at the end of the
// frame loop's Render stage, where a window presents.
//   --frame-stats: the whole run's figures are printed at exit, one line on stderr.
//   The report also counts the pictures a window decoded in a frame that drew them (the first
//   frame's left out; engine/Preload.h) and the texture memory at exit.
//   F3 in a window toggles an overlay with the fps and the worst frame of the last second.
//   --quit-after-frames N: the quit step after the Nth frame (start-up timing from outside).
#pragma once

namespace app::frame_times {

// Starts measuring (once, after the display is open). `report`: print the run's figures at exit.
void start(bool headless, bool report);
// Asks for the quit step after `frames` frames (0: never).
void quitAfter(int frames);
// The time away in the background is no frame time: the next frame starts a fresh interval.
void skipGap();

}  // namespace app::frame_times
