// FrameLoop: one frame in a fixed order of stages, and the game-time clock.
//   Input -> Physics -> Update (components) -> Tweens -> DelayedCalls -> Destruction -> Render
// Subsystems plug into their stage (physics, tweens, input, renderer register themselves);
// Update, DelayedCalls (the components' invoke calls) and Destruction are the Scene's. step(dt) takes the
// real frame delta; stages that count game time get dt * timeScale. On a virtual clock (headless runs, tests)
// each frame also moves the wall clock (Clock::advance) by the unscaled delta, so wall time passes with the
// frames.
// Hooks run at the end of their stage in the order added. Hooks added, removed or replaced while a frame runs
// take effect from the next frame, so onceAfter(Stage::Physics, fn) asked for in any stage runs fn right
// after the physics step of the next frame: it sees that step's contacts before anything else of the frame.
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

enum class Stage { Input, Physics, Update, Tweens, DelayedCalls, Destruction, Render, Count };

struct FrameTime {
    float dt = 0;          // game time of this frame (scaled)
    float unscaledDt = 0;  // real time of this frame
    double gameTime = 0;   // game time since start
    uint64_t frame = 0;    // frames run so far, this one included
};

class FrameLoop {
public:
    using StageFn = std::function<void(const FrameTime&)>;

    // Replaces the function of a stage (an empty function clears it). Update, DelayedCalls and
    // Destruction default to the Scene's.
    static void setStage(Stage stage, StageFn fn);
    // Extra work at the end of a stage, in the order added (e.g. the game's own per-frame step).
    static int addAfter(Stage stage, StageFn fn);
    // The same, run once and then dropped; remove(id) cancels it before it has run.
    static int onceAfter(Stage stage, StageFn fn);
    static void remove(int id);

    static void step(float unscaledDt);

    static const FrameTime& time();
    static float timeScale();
    static void setTimeScale(float scale);  // 0 pauses game time
    static int targetFps();
    static void setTargetFps(int fps);  // default 60
    static void reset();                // tests: frame 0, time 0, scale 1, default stages
};

}  // namespace engine
