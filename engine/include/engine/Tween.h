// Tweens: values that move over game time towards a target, with delay, easing, loops, a time
// scale of their own and callbacks. Game code starts them through the static factories
//     Tween::moveLocalY(node, -300, 0.04f).onComplete(cb);
//     Tween::rotateBy(node, {0, 0, 200}, 1.5f).setEase(Ease::InOutQuad);
// and keeps the returned handle only if it wants to stop or adjust the tween later. Handles are
// weak: once a tween has completed or been killed its handle tests inactive and every call on
// it does nothing. Settings (delay, ease, loops, relative, from) apply until the tween starts,
// which is at its first update after the delay; start values are read then, so tweens queued
// in a sequence start from wherever the previous step left the target.
//
// Targets: a node tween, or a getter/setter tween given a target object, stops silently (no
// callbacks) as soon as its target is destroyed, and Tween::kill(target) finds it.
// Relative turns (rotateBy, RotateMode::LocalAxisAdd, or rotate(...).setRelative()) honour full
// turns and are applied as increments, so other motion of the same node is not overwritten.
// From-tweens put the target at their start value at once, even when they have a delay.
//
// All tweens run in the TweenManager's update (FrameLoop Stage::Tweens, game time). Creating,
// completing and killing tweens from inside tween callbacks is safe; tweens created during the
// update start moving in the next one. Main thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

class Node;
class Object;

enum class LoopType {
    Restart,  // every loop starts again from the start value (relative turns keep adding)
    Yoyo,     // every other loop runs backwards
};

enum class RotateMode {
    Fast,           // to the end angles the shortest way (never more than 180 degrees per axis)
    FastBeyond360,  // to the end angles exactly as given (0 to 720 is two whole turns)
    LocalAxisAdd,   // the value is an amount added about the node's own axes, as increments
};

struct TweenId {
    uint32_t index = 0xffffffffu;
    uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
};

using TweenCallback = std::function<void()>;

// Shared, untyped part of the tween and sequence handles.
class TweenHandle {
public:
    TweenId id() const { return id_; }
    // Alive: created and neither completed nor killed (a paused tween is active).
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;
    explicit operator bool() const { return isActive(); }
    // Seconds played since the delay ended, over all loops (0 for an inactive handle).
    float elapsed() const;
    // Seconds of one loop (for a sequence: its whole timeline).
    float duration() const;
    int completedLoops() const;
    float timeScale() const;

    // Stops the tween. With complete, it first jumps to its end and calls its completion
    // callback (a sequence's own inner callbacks are not called on the way).
    void kill(bool complete = false);
    void complete() { kill(true); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}
    void doSetDelay(float seconds);
    void doSetEase(Ease ease, float overshootOrAmplitude, float period);
    void doSetEase(EaseFunction curve);
    void doSetLoops(int loops, LoopType type);
    void doSetTimeScale(float scale);
    void doSetRelative(bool relative);
    void doSetTarget(Object* target);
    enum class Slot { Start, Update, StepComplete, Complete };
    void doSetCallback(Slot slot, TweenCallback cb);
    void doSetPaused(bool paused);

    TweenId id_;
};

// The chainable setters, returning the concrete handle type.
template <class Self>
class TweenControls : public TweenHandle {
public:
    // Seconds to wait (in the tween's own time scale) before starting.
    Self& setDelay(float seconds) {
        doSetDelay(seconds);
        return self();
    }
    // A numbered curve; the parameters are described in Ease.h.
    Self& setEase(Ease ease, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault) {
        doSetEase(ease, overshootOrAmplitude, period);
        return self();
    }
    Self& setEase(EaseFunction curve) {
        doSetEase(std::move(curve));
        return self();
    }
    // loops: 1 plays once, -1 loops forever. Ignored once the tween has started.
    Self& setLoops(int loops, LoopType type = LoopType::Restart) {
        doSetLoops(loops, type);
        return self();
    }
    // Multiplies the game time this tween receives (0.5 runs at half speed). May change at any
    // time, also while the tween runs.
    Self& setTimeScale(float scale) {
        doSetTimeScale(scale);
        return self();
    }
    // The end value is an offset from the start value.
    Self& setRelative(bool relative = true) {
        doSetRelative(relative);
        return self();
    }
    // The object that Tween::kill(target) matches; it also stops the tween when destroyed.
    Self& setTarget(Object* target) {
        doSetTarget(target);
        return self();
    }
    Self& onStart(TweenCallback cb) {
        doSetCallback(Slot::Start, std::move(cb));
        return self();
    }
    Self& onUpdate(TweenCallback cb) {
        doSetCallback(Slot::Update, std::move(cb));
        return self();
    }
    Self& onStepComplete(TweenCallback cb) {
        doSetCallback(Slot::StepComplete, std::move(cb));
        return self();
    }
    Self& onComplete(TweenCallback cb) {
        doSetCallback(Slot::Complete, std::move(cb));
        return self();
    }
    Self& pause() {
        doSetPaused(true);
        return self();
    }
    Self& play() {
        doSetPaused(false);
        return self();
    }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : TweenHandle(id) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}
    using TweenHandle::kill;  // handle.kill(complete) beside the static Tween::kill(target, complete)

    // From-tweens: the target goes to the start value at once and tweens to the other end.
    // from() swaps the ends (the given end value becomes the start, the current value the end);
    // from(value) sets the start value and keeps the given end. With setRelative() called
    // before, the start is an offset from the current value. Only before the tween starts.
    Tween& from();
    Tween& from(float start);
    Tween& from(Vec2 start);
    Tween& from(Vec3 start);
    Tween& from(Color start);

    // Node position, local or world, all axes or one (the other axes stay free for other tweens).
    static Tween moveLocal(Node* node, Vec3 to, float duration);
    static Tween moveLocalX(Node* node, float to, float duration);
    static Tween moveLocalY(Node* node, float to, float duration);
    static Tween moveLocalZ(Node* node, float to, float duration);
    static Tween move(Node* node, Vec3 worldTo, float duration);
    static Tween moveX(Node* node, float worldTo, float duration);
    static Tween moveY(Node* node, float worldTo, float duration);

    // Local Euler rotation in degrees.
    static Tween rotate(Node* node, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    // A turn by an amount (full turns count), applied as increments. Every mode adds here;
    // the parameter exists so that calls read like the rotation they describe.
    static Tween rotateBy(Node* node, Vec3 amount, float duration,
                          RotateMode mode = RotateMode::LocalAxisAdd);

    static Tween scale(Node* node, Vec3 to, float duration);
    static Tween scale(Node* node, float uniformTo, float duration);
    static Tween scaleX(Node* node, float to, float duration);
    static Tween scaleY(Node* node, float to, float duration);

    // Hops to end (local or world position) in numJumps arcs that rise jumpPower units above
    // the straight line (positive y is up).
    static Tween jumpLocal(Node* node, Vec3 end, float jumpPower, int numJumps, float duration);
    static Tween jump(Node* node, Vec3 worldEnd, float jumpPower, int numJumps, float duration);

    // Any value through a getter and a setter. target may be null (then nothing but the handle
    // and kill() stops it).
    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, Object* target = nullptr);
    static Tween to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration,
                    Object* target = nullptr);
    static Tween to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration,
                    Object* target = nullptr);
    static Tween to(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration, Object* target = nullptr);

    // UI helpers over getter/setter pairs, so images, labels and rectangles plug in.
    static Tween size(Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                      float duration);
    static Tween color(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color to, float duration);
    // Changes only the alpha of the colour; red, green and blue are read anew on every update.
    static Tween alpha(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                       float to, float duration);
    // A fill amount, kept within 0..1 whatever the curve overshoots.
    static Tween fill(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                      float to, float duration);

    // A free number from one value to another, handed to onValue on every update.
    static Tween value(float from, float to, float duration, std::function<void(float)> onValue);

    // Kills every tween and sequence (not the steps inside sequences) whose target is target.
    // Returns how many were stopped.
    static int kill(const Object* target, bool complete = false);
    static bool isTweening(const Object* target);
};

}  // namespace engine
