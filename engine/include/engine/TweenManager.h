// TweenManager: runs every tween once per frame. It claims FrameLoop Stage::Tweens whenever a
// tween is created (so a FrameLoop::reset() does not leave tweens standing) or by install(), and
// receives the frame's game time, already scaled by the global time scale; each tween scales it
// again by its own time scale.
// Tweens run in the order they were created. The steady state allocates nothing: tween
// records are pooled and reused.
#pragma once
#include <cstddef>

namespace engine {

class TweenManager {
public:
    // Puts update() into FrameLoop Stage::Tweens (again, if the loop was reset).
    static void install();
    static void update(float gameDt);
    // Running tweens and sequences (steps inside sequences are not counted).
    static size_t activeCount();
    // Kills every tween; with complete, each jumps to its end and calls its completion first.
    static int killAll(bool complete = false);
    // Drops every tween without callbacks and empties the pool (tests, restarts).
    static void reset();
};

}  // namespace engine
