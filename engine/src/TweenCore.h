// Private records of the tween library: one pooled Core per tween or sequence, the plugins that
// read and write a target, and the manager's timing functions shared by the handle, sequence
// and node translation units.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Node;
}

namespace engine::tween_internal {

inline constexpr uint32_t kNone = 0xffffffffu;

// Up to four floats: a float, Vec2, Vec3 or Color.
struct Value {
    float v[4] = {0, 0, 0, 0};
};

struct Core;

// How a tween reads and writes its target. Plugins are static tables, so a node tween
// needs no allocation beyond its pooled record.
struct Plugin {
    int components;                      // floats of Value in use
    bool incremental;                    // applies differences; the target's value is never read
    void (*capture)(Core&, Value& out);  // current value (absolute plugins)
    void (*apply)(Core&, float eased);   // writes the target at that eased fraction
    void (*prepare)(Core&);              // after start and end are final; may be null
    const Plugin* relativeVariant;       // used instead when the tween is relative; may be null
};

enum class Kind : uint8_t { Tweener, Sequence };

struct SeqItem {
    float start = 0;
    float end = 0;
    uint32_t tween = kNone;  // step, or kNone for a callback
    TweenCallback callback;
};

struct Core {
    uint32_t index = kNone;
    uint32_t generation = 0;
    Kind kind = Kind::Tweener;
    bool inUse = false;
    bool killed = false;
    bool nested = false;
    bool started = false;
    bool paused = false;
    bool endsComputed = false;  // start and end known (at start, or early for a from-tween)
    bool relative = false;
    bool isFrom = false;
    bool fromHasValue = false;
    bool nestedDone = false;  // a step that reached its end (its completion was called)
    uint64_t bornInUpdate = 0;

    const Plugin* plugin = nullptr;
    Object* targetRaw = nullptr;
    Handle<Object> target;
    Node* node = nullptr;
    int axis = 0;
    float jumpPower = 0;
    int numJumps = 1;
    Value given;  // the end value as the factory got it (an offset when relative)
    Value fromValue;
    Value start, end;
    Value last;  // incremental plugins: the part of the change applied so far
    std::function<void(Value&)> get;
    std::function<void(const Value&)> set;

    float delay = 0;
    float delayElapsed = 0;
    float duration = 0;  // one loop; a sequence's whole timeline
    float timeScale = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    double elapsed = 0;  // since the delay ended, over all loops
    int loop = 0;        // the loop being played

    Ease ease = Ease::Unset;
    float overshoot = kEaseDefault;
    float period = kEaseDefault;
    EaseFunction customEase;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete;

    // Sequences.
    std::vector<SeqItem> items;
    float lastStart = 0;
    double timelinePos = -1;  // where the timeline stands in this loop; -1 before it begins

    bool hasTarget() const { return targetRaw != nullptr; }
    bool targetGone() const { return targetRaw && !target.valid(); }
};

// Pool access. resolve() gives null for a stale, killed or never-created id.
Core* resolve(TweenId id);
Core& coreAt(uint32_t index);
// A fresh record (registered as running) and its id.
Core& create(Kind kind, const Plugin* plugin, Object* target);
TweenId idOf(const Core& core);

// Start and end values from the target, the relative flag and the from settings.
void computeEnds(Core& core);
// Writes the start value now (from-tweens).
void applyStart(Core& core);
void killCore(Core& core, bool complete);
// Reclaims killed records once no tween code is running.
void compactIfIdle();
// A step handed to a sequence leaves the list of running tweens.
void markNested(Core& core);

// Length of a step on its parent's timeline: delay plus every loop.
float stepLength(const Core& core);

}  // namespace engine::tween_internal

namespace engine::tween_internal {

inline Value lerpValue(const Core& c, float f) {
    Value out;
    for (int i = 0; i < c.plugin->components; ++i) out.v[i] = c.start.v[i] + (c.end.v[i] - c.start.v[i]) * f;
    return out;
}

// The change since the last update of an incremental tween; remembers what has been applied.
inline Value takeIncrement(Core& c, float f) {
    const Value now = lerpValue(c, f);
    Value delta;
    for (int i = 0; i < c.plugin->components; ++i) delta.v[i] = now.v[i] - c.last.v[i];
    c.last = now;
    return delta;
}

}  // namespace engine::tween_internal
