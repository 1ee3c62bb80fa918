// The tween pool and the timing of tweens and sequences: delays, loops, yoyo, steps on a
// timeline, completion and kills. Records are reused through a free list and reclaimed only
// when no tween code is on the stack, so callbacks may kill or create anything.
#include "engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "TweenCore.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"

namespace engine::tween_internal {
namespace {

struct Manager {
    std::vector<std::unique_ptr<Core>> pool;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> active;  // top-level tweens and sequences, in creation order
    uint64_t updateCount = 0;
    bool updating = false;
    bool needsCompact = false;
    int depth = 0;  // tween code on the stack: nothing may be reclaimed
    int quiet = 0;  // inner callbacks are skipped (completing a sequence)
};

Manager& mgr() {
    static Manager m;
    return m;
}

void fire(const TweenCallback& cb) {
    if (cb && mgr().quiet == 0) cb();
}

float easeAt(const Core& c, float t) {
    if (c.customEase) return c.customEase(t);
    return evaluateEase(c.ease, t, c.overshoot, c.period);
}

// Writes a tweener at a fraction of one of its loops (before the yoyo turn-around).
void renderFrac(Core& c, int loop, double frac) {
    if (c.targetGone()) return;
    if (c.loopType == LoopType::Yoyo && (loop & 1)) frac = 1 - frac;
    c.plugin->apply(c, easeAt(c, static_cast<float>(frac)));
}

// Relative turns carry on from where the previous loop ended instead of being undone.
void tweenerNextLoop(Core& c) {
    ++c.loop;
    if (c.plugin->incremental && c.loopType == LoopType::Restart) c.last = c.start;
}
void tweenerPreviousLoop(Core& c) {
    --c.loop;
    if (c.plugin->incremental && c.loopType == LoopType::Restart) c.last = c.end;
}

void moveTimeline(Core& seq, double to);
void rewindSequence(Core& seq);

void renderSequence(Core& s, int loop, double pos) {
    const double tp = (s.loopType == LoopType::Yoyo && (loop & 1)) ? s.duration - pos : pos;
    moveTimeline(s, tp);
}

void sequenceNextLoop(Core& s) {
    ++s.loop;
    if (s.loopType == LoopType::Restart) rewindSequence(s);
}

void startCore(Core& c) {
    c.started = true;
    if (c.kind == Kind::Tweener && !c.endsComputed) computeEnds(c);
    fire(c.onStart);
}

void rewindStep(Core& st) {
    st.loop = 0;
    st.nestedDone = false;
    if (st.kind == Kind::Sequence) {
        rewindSequence(st);
    } else if (st.plugin->incremental) {
        st.last = st.start;
    } else {
        renderFrac(st, 0, 0);
    }
}

// Back to the beginning of the timeline: absolute steps return to their start values, in
// reverse order so that several steps on one value end on the first one's start; relative
// turns keep what they added.
void rewindSequence(Core& seq) {
    for (size_t i = seq.items.size(); i-- > 0;) {
        const uint32_t ti = seq.items[i].tween;
        if (ti == kNone) continue;
        Core& st = coreAt(ti);
        if (st.started) rewindStep(st);
    }
    seq.timelinePos = -1;
}

// Places a step at time t of its own span (its delay included), moving forward or backward.
void seekStep(Core& st, double t, bool forward) {
    if (st.killed || st.targetGone()) return;
    t -= st.delay;
    const int loops = std::max(1, st.loops);
    const double total = static_cast<double>(st.duration) * loops;
    if (!st.started) {
        if (t < 0 || (!forward && t <= 0)) return;
        startCore(st);
        if (st.killed) return;
    }
    t = std::clamp(t, 0.0, total);
    int target;
    double frac;
    if (st.duration <= 0) {
        target = forward ? loops - 1 : 0;
        frac = forward ? 1 : 0;
    } else {
        target = std::min(loops - 1, static_cast<int>(std::floor(t / st.duration)));
        frac = std::min(1.0, (t - static_cast<double>(target) * st.duration) / st.duration);
    }
    if (st.kind == Kind::Tweener) {
        while (st.loop < target) {
            renderFrac(st, st.loop, 1);
            tweenerNextLoop(st);
        }
        while (st.loop > target) {
            renderFrac(st, st.loop, 0);
            tweenerPreviousLoop(st);
        }
        renderFrac(st, target, frac);
    } else {
        while (st.loop < target) {
            renderSequence(st, st.loop, st.duration);
            if (st.killed) return;
            sequenceNextLoop(st);
        }
        while (st.loop > target) {
            renderSequence(st, st.loop, 0);
            if (st.killed) return;
            --st.loop;
            // Approximation for a restarting sequence played backwards: stand at its end.
            if (st.loopType == LoopType::Restart) st.timelinePos = st.duration;
        }
        renderSequence(st, target, frac * st.duration);
        if (st.killed) return;
    }
    fire(st.onUpdate);
    const bool done = forward && t >= total;
    if (done && !st.nestedDone) {
        st.nestedDone = true;
        fire(st.onStepComplete);
        fire(st.onComplete);
    } else if (!done) {
        st.nestedDone = false;
    }
}

// Moves a sequence's timeline within one loop. Forward, every step whose span the move
// touches is placed and every callback passed is called, in timeline order; backward the same
// in reverse. A step that starts exactly at the beginning is reached by the first move of a
// loop because a fresh loop stands at -1.
void moveTimeline(Core& s, double to) {
    const double from = s.timelinePos;
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            const SeqItem& it = s.items[i];
            if (it.tween == kNone) {
                if (from < it.start && it.start <= to) fire(it.callback);
            } else if (to >= it.start && from < it.end) {
                seekStep(coreAt(it.tween), std::min(to, static_cast<double>(it.end)) - it.start, true);
            }
            if (s.killed) return;
        }
    } else {
        for (size_t i = s.items.size(); i-- > 0;) {
            const SeqItem& it = s.items[i];
            if (it.tween == kNone) {
                if (to <= it.start && it.start < from) fire(it.callback);
            } else if (to <= it.end && from > it.start) {
                seekStep(coreAt(it.tween), std::max(to, static_cast<double>(it.start)) - it.start, false);
            }
            if (s.killed) return;
        }
    }
    s.timelinePos = to;
}

void render(Core& c, double pos) {
    if (c.kind == Kind::Tweener) {
        renderFrac(c, c.loop, c.duration > 0 ? pos / c.duration : 1.0);
    } else {
        renderSequence(c, c.loop, pos);
    }
}

void nextLoop(Core& c) {
    if (c.kind == Kind::Tweener)
        tweenerNextLoop(c);
    else
        sequenceNextLoop(c);
}

void finish(Core& c) {
    c.killed = true;
    mgr().needsCompact = true;
    TweenCallback done = std::move(c.onComplete);
    if (done) done();
}

// One update of a running top-level tween, dt in its own time.
void advance(Core& c, double dt) {
    if (!c.started) {
        startCore(c);
        if (c.killed) return;
    }
    const bool infinite = c.loops < 0;
    const int loops = std::max(1, c.loops);
    if (c.duration <= 0) {
        // A zero-length loop takes one update: a looping sequence of callbacks then runs once a
        // frame instead of spinning here for ever.
        render(c, 0);
        if (c.killed) return;
        fire(c.onUpdate);
        if (c.killed) return;
        fire(c.onStepComplete);
        if (c.killed) return;
        if (!infinite && c.loop + 1 >= loops) {
            finish(c);
            return;
        }
        nextLoop(c);
        return;
    }
    c.elapsed += dt;
    double pos = c.elapsed - static_cast<double>(c.loop) * c.duration;
    while (pos >= c.duration && (infinite || c.loop + 1 < loops)) {
        render(c, c.duration);
        if (c.killed) return;
        fire(c.onStepComplete);
        if (c.killed) return;
        nextLoop(c);
        if (c.killed) return;
        pos -= c.duration;
    }
    // Long-running infinite loops keep elapsed small enough for float-accurate positions.
    if (infinite && c.loop > (1 << 20)) {
        c.elapsed -= static_cast<double>(c.loop & ~1) * c.duration;
        c.loop &= 1;
    }
    const bool finished = !infinite && pos >= c.duration;
    if (finished) {
        pos = c.duration;
        c.elapsed = static_cast<double>(c.duration) * loops;
    }
    render(c, pos);
    if (c.killed) return;
    fire(c.onUpdate);
    if (c.killed || !finished) return;
    fire(c.onStepComplete);
    if (c.killed) return;
    finish(c);
}

void recycle(Core& c) {
    if (!c.inUse) return;
    c.inUse = false;
    for (const SeqItem& it : c.items)
        if (it.tween != kNone) recycle(coreAt(it.tween));
    const uint32_t index = c.index;
    const uint32_t generation = c.generation + 1;
    std::vector<SeqItem> items = std::move(c.items);
    items.clear();
    c = Core{};
    c.index = index;
    c.generation = generation;
    c.items = std::move(items);
    mgr().freeList.push_back(index);
}

// FrameLoop::reset() puts the default stages back, which drops ours; claiming the stage again
// whenever a tween is made keeps tweens running after a reset. From inside the stage itself it
// is plainly still ours.
void ensureInstalled() {
    if (!mgr().updating) TweenManager::install();
}

}  // namespace

Core* resolve(TweenId id) {
    Manager& m = mgr();
    if (id.index >= m.pool.size()) return nullptr;
    Core& c = *m.pool[id.index];
    if (!c.inUse || c.killed || c.generation != id.generation) return nullptr;
    return &c;
}

Core& coreAt(uint32_t index) {
    return *mgr().pool[index];
}

TweenId idOf(const Core& core) {
    return TweenId{core.index, core.generation};
}

Core& create(Kind kind, const Plugin* plugin, Object* target) {
    Manager& m = mgr();
    ensureInstalled();
    uint32_t index;
    if (!m.freeList.empty()) {
        index = m.freeList.back();
        m.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(m.pool.size());
        m.pool.push_back(std::make_unique<Core>());
        m.pool.back()->index = index;
    }
    Core& c = *m.pool[index];
    c.inUse = true;
    c.kind = kind;
    c.plugin = plugin;
    c.targetRaw = target;
    c.target = Handle<Object>(target);
    c.bornInUpdate = m.updating ? m.updateCount : 0;
    m.active.push_back(index);
    return c;
}

void computeEnds(Core& c) {
    if (c.relative && c.plugin->relativeVariant) c.plugin = c.plugin->relativeVariant;
    const int n = c.plugin->components;
    if (c.plugin->incremental) {
        // The value of an incremental tween is the amount added, which starts at nothing.
        c.start = Value{};
        c.end = c.given;
        if (c.isFrom) {
            if (c.fromHasValue) {
                c.start = c.fromValue;
            } else {
                c.start = c.given;
                c.end = Value{};
            }
        }
        c.last = Value{};
    } else {
        Value cur;
        c.plugin->capture(c, cur);
        Value to = c.given;
        if (c.relative)
            for (int i = 0; i < n; ++i) to.v[i] += cur.v[i];
        c.start = cur;
        c.end = to;
        if (c.isFrom) {
            if (c.fromHasValue) {
                c.start = c.fromValue;
                if (c.relative)
                    for (int i = 0; i < n; ++i) c.start.v[i] += cur.v[i];
            } else {
                c.start = to;
                c.end = cur;
            }
        }
    }
    if (c.plugin->prepare) c.plugin->prepare(c);
    c.endsComputed = true;
}

void applyStart(Core& c) {
    if (c.targetGone()) return;
    if (!c.endsComputed) computeEnds(c);
    c.plugin->apply(c, 0.0f);
}

float stepLength(const Core& c) {
    return c.delay + c.duration * std::max(1, c.loops);
}

void killCore(Core& c, bool complete) {
    Manager& m = mgr();
    if (!c.inUse || c.killed) return;
    if (c.nested) {
        log::warn("tween", "a step inside a sequence cannot be stopped on its own; stop the sequence");
        return;
    }
    if (!complete || c.targetGone()) {
        c.killed = true;
        m.needsCompact = true;
        compactIfIdle();
        return;
    }
    ++m.depth;
    ++m.quiet;
    if (!c.started) startCore(c);
    // An endless tween completes at the end of the loop it is in.
    const int last = c.loops < 0 ? c.loop : std::max(1, c.loops) - 1;
    while (!c.killed && c.loop < last) {
        render(c, c.duration);
        nextLoop(c);
    }
    if (!c.killed) {
        render(c, c.duration);
        c.elapsed = static_cast<double>(c.duration) * (c.loop + 1);
    }
    --m.quiet;
    if (!c.killed) finish(c);
    --m.depth;
    compactIfIdle();
}

void compactIfIdle() {
    Manager& m = mgr();
    if (m.depth > 0 || !m.needsCompact) return;
    m.needsCompact = false;
    size_t w = 0;
    for (size_t r = 0; r < m.active.size(); ++r) {
        Core& c = coreAt(m.active[r]);
        if (!c.inUse) continue;
        if (c.killed) {
            recycle(c);
            continue;
        }
        if (c.nested) continue;  // now owned by its sequence
        m.active[w++] = m.active[r];
    }
    m.active.resize(w);
}

void markNested(Core& c) {
    c.nested = true;
    mgr().needsCompact = true;
}

}  // namespace engine::tween_internal

namespace engine {

using namespace tween_internal;

void TweenManager::install() {
    FrameLoop::setStage(Stage::Tweens, [](const FrameTime& time) { TweenManager::update(time.dt); });
}

void TweenManager::update(float gameDt) {
    Manager& m = mgr();
    if (m.updating) {
        log::warn("tween", "TweenManager::update called from inside a tween; ignored");
        return;
    }
    m.updating = true;
    ++m.updateCount;
    ++m.depth;
    const double frameDt = std::max(0.0f, gameDt);
    for (size_t i = 0; i < m.active.size(); ++i) {
        Core& c = coreAt(m.active[i]);
        if (!c.inUse || c.killed || c.nested || c.paused || c.bornInUpdate == m.updateCount) continue;
        if (c.targetGone()) {
            // The target went away: the tween ends without a word.
            c.killed = true;
            m.needsCompact = true;
            continue;
        }
        double dt = frameDt * c.timeScale;
        if (c.delayElapsed < c.delay) {
            c.delayElapsed += static_cast<float>(dt);
            if (c.delayElapsed < c.delay) continue;
            dt = static_cast<double>(c.delayElapsed) - c.delay;
            c.delayElapsed = c.delay;
        }
        advance(c, dt);
    }
    --m.depth;
    m.updating = false;
    compactIfIdle();
}

size_t TweenManager::activeCount() {
    size_t n = 0;
    for (uint32_t i : mgr().active) {
        const Core& c = coreAt(i);
        if (c.inUse && !c.killed && !c.nested) ++n;
    }
    return n;
}

int TweenManager::killAll(bool complete) {
    Manager& m = mgr();
    int n = 0;
    ++m.depth;
    const size_t count = m.active.size();
    for (size_t i = 0; i < count; ++i) {
        Core& c = coreAt(m.active[i]);
        if (!c.inUse || c.killed || c.nested) continue;
        killCore(c, complete);
        ++n;
    }
    --m.depth;
    compactIfIdle();
    return n;
}

void TweenManager::reset() {
    Manager& m = mgr();
    ZW_ASSERT(m.depth == 0, "TweenManager::reset called from inside a tween callback");
    for (auto& c : m.pool) recycle(*c);
    m.active.clear();
    m.needsCompact = false;
    m.quiet = 0;
}

int Tween::kill(const Object* target, bool complete) {
    if (!target) return 0;
    Manager& m = mgr();
    int n = 0;
    ++m.depth;
    const size_t count = m.active.size();
    for (size_t i = 0; i < count; ++i) {
        Core& c = coreAt(m.active[i]);
        // A target that is gone may share its address with a new object; it is not that one.
        if (!c.inUse || c.killed || c.nested || c.targetRaw != target || c.targetGone()) continue;
        killCore(c, complete);
        ++n;
    }
    --m.depth;
    compactIfIdle();
    return n;
}

bool Tween::isTweening(const Object* target) {
    if (!target) return false;
    for (uint32_t i : mgr().active) {
        const Core& c = coreAt(i);
        if (c.inUse && !c.killed && !c.nested && c.targetRaw == target && !c.targetGone()) return true;
    }
    return false;
}

}  // namespace engine
