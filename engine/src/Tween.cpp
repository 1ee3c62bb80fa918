// Tween handles and the tweens that work through a getter and a setter.
#include "engine/Tween.h"

#include <algorithm>

#include "TweenCore.h"
#include "engine/Log.h"

namespace engine {

using namespace tween_internal;

namespace {

// Called by computeEnds, either when the tween starts after its delay or early from applyStart, so
// the getter sees the value as it is then, not as it was when the tween was created.
void captureThroughGetter(Core& c, Value& out) {
    c.get(out);
}
// The eased fraction may leave 0..1 with overshooting curves, and lerpValue does not clamp: from
// 10 to 20 at 1.1 the setter receives 21.
void applyThroughSetter(Core& c, float eased) {
    c.set(lerpValue(c, eased));
}

// The tables differ only in how many floats lerpValue and computeEnds touch. As they are not
// incremental and have no relative variant, a relative tween keeps its table and computeEnds adds
// the captured value to the given one.
constexpr Plugin kGetSet1{1, false, captureThroughGetter, applyThroughSetter, nullptr, nullptr};
constexpr Plugin kGetSet2{2, false, captureThroughGetter, applyThroughSetter, nullptr, nullptr};
constexpr Plugin kGetSet3{3, false, captureThroughGetter, applyThroughSetter, nullptr, nullptr};
constexpr Plugin kGetSet4{4, false, captureThroughGetter, applyThroughSetter, nullptr, nullptr};

Value valueOf(float f) {
    return Value{{f, 0, 0, 0}};
}
Value valueOf(Vec2 v) {
    return Value{{v.x, v.y, 0, 0}};
}
Value valueOf(Vec3 v) {
    return Value{{v.x, v.y, v.z, 0}};
}
Value valueOf(Color c) {
    return Value{{c.r, c.g, c.b, c.a}};
}

// Puts a registered record behind the typed factories. Nothing is read or written here: the getter
// first runs when the ends are computed. A negative duration becomes 0, which makes each loop take
// one update. A null target leaves the tween tied to no object's lifetime.
Tween makeGetSet(const Plugin& plugin, Object* target, float duration, Value to,
                 std::function<void(Value&)> get, std::function<void(const Value&)> set) {
    ZW_ASSERT(get && set, "a getter/setter tween needs both a getter and a setter");
    Core& c = create(Kind::Tweener, &plugin, target);
    c.duration = std::max(0.0f, duration);
    c.given = to;
    c.get = std::move(get);
    c.set = std::move(set);
    return Tween(idOf(c));
}

// A handle call on a tween that has ended does nothing; this is normal (a tween kept in a
// field finishes on its own), so it is not logged.
Core* live(TweenId id) {
    return resolve(id);
}

// Settings that shape how a tween starts are fixed once it has started.
Core* beforeStart(TweenId id, const char* what) {
    // The id carries a generation, so a handle kept after its record was recycled resolves to null
    // instead of reaching the tween now using that record.
    Core* c = resolve(id);
    // A from() call computes the ends but does not set started, so a delay or loops can still be
    // set after it.
    if (c && c->started) {
        log::warn("tween", std::string(what) + " set on a tween that has already started; ignored");
        return nullptr;
    }
    return c;
}

}  // namespace

bool TweenHandle::isActive() const {
    return resolve(id_) != nullptr;
}

// Also true while the delay is still running, since only the pause flag is looked at.
bool TweenHandle::isPlaying() const {
    const Core* c = resolve(id_);
    return c && !c->paused;
}

float TweenHandle::elapsed() const {
    const Core* c = resolve(id_);
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

float TweenHandle::duration() const {
    const Core* c = resolve(id_);
    return c ? c->duration : 0.0f;
}

// The loop index counts from 0, so it equals the loops already finished: during the third loop it
// is 2. Once the tween has ended the handle gives 0.
int TweenHandle::completedLoops() const {
    const Core* c = resolve(id_);
    return c ? c->loop : 0;
}

float TweenHandle::timeScale() const {
    const Core* c = resolve(id_);
    return c ? c->timeScale : 1.0f;
}

// With complete set, the remaining loops are played to their end and onComplete runs before this
// returns. A step inside a sequence is refused with a warning.
void TweenHandle::kill(bool complete) {
    if (Core* c = live(id_)) killCore(*c, complete);
}

void TweenHandle::doSetDelay(float seconds) {
    if (Core* c = beforeStart(id_, "a delay")) c->delay = std::max(0.0f, seconds);
}

// Allowed while running because the curve is evaluated afresh at every render; a change midway can
// make the value jump.
void TweenHandle::doSetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Core* c = live(id_)) {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
        // easeAt prefers a custom curve, so a leftover one would hide the ease just chosen.
        c->customEase = nullptr;
    }
}

void TweenHandle::doSetEase(EaseFunction curve) {
    if (Core* c = live(id_)) c->customEase = std::move(curve);
}

void TweenHandle::doSetLoops(int loops, LoopType type) {
    if (Core* c = beforeStart(id_, "loops")) {
        // Any negative count means endless and is stored as -1, while 0 becomes 1: -5 gives -1, 0
        // gives 1, 3 gives 3.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
}

void TweenHandle::doSetTimeScale(float scale) {
    // The scale also applies to the delay. At 0 time stops adding up, but the tween stays active.
    if (Core* c = live(id_)) c->timeScale = std::max(0.0f, scale);
}

void TweenHandle::doSetRelative(bool relative) {
    Core* c = beforeStart(id_, "relative");
    if (!c) return;
    // computeEnds has already used the relative flag by now, so changing it would no longer move
    // the start or end.
    if (c->endsComputed) {
        log::warn("tween", "relative set after from(); call setRelative() first");
        return;
    }
    c->relative = relative;
}

void TweenHandle::doSetTarget(Object* target) {
    if (Core* c = live(id_)) {
        // The raw pointer is what Tween::kill and isTweening compare, and the handle tells whether
        // that object still exists; targetGone() needs both to refer to the same object.
        c->targetRaw = target;
        c->target = Handle<Object>(target);
    }
}

void TweenHandle::doSetCallback(Slot slot, TweenCallback cb) {
    Core* c = live(id_);
    if (!c) return;
    switch (slot) {
        case Slot::Start:
            c->onStart = std::move(cb);
            break;
        case Slot::Update:
            c->onUpdate = std::move(cb);
            break;
        case Slot::StepComplete:
            c->onStepComplete = std::move(cb);
            break;
        case Slot::Complete:
            c->onComplete = std::move(cb);
            break;
    }
}

void TweenHandle::doSetPaused(bool paused) {
    if (Core* c = live(id_)) c->paused = paused;
}

namespace {

// A null start swaps the ends: with the value at 10 and a given 4, the tween runs from 4 to 10.
// With a start of 0 it runs from 0 to 4. If relative, the given 4 is an offset, so a null start
// runs from 14 to 10.
Tween& applyFrom(Tween& self, const Value* start, int components) {
    Core* c = beforeStart(self.id(), "from");
    if (!c) return self;
    ZW_ASSERT(c->kind == Kind::Tweener, "from() is for tweens; a sequence has no start value");
    if (c->endsComputed) {
        log::warn("tween", "from() called twice on one tween; ignored");
        return self;
    }
    ZW_ASSERT(!start || components == c->plugin->components,
              "from(value) got a value of another kind than the tween moves");
    // These must be set before applyStart, which computes the ends from them.
    c->isFrom = true;
    c->fromHasValue = start != nullptr;
    if (start) c->fromValue = *start;
    // Writes the start value at once, even with a delay pending, so the target does not show its
    // old value while waiting.
    applyStart(*c);
    return self;
}

}  // namespace

Tween& Tween::from() {
    return applyFrom(*this, nullptr, 0);
}
Tween& Tween::from(float start) {
    const Value v = valueOf(start);
    return applyFrom(*this, &v, 1);
}
Tween& Tween::from(Vec2 start) {
    const Value v = valueOf(start);
    return applyFrom(*this, &v, 2);
}
Tween& Tween::from(Vec3 start) {
    const Value v = valueOf(start);
    return applyFrom(*this, &v, 3);
}
Tween& Tween::from(Color start) {
    const Value v = valueOf(start);
    return applyFrom(*this, &v, 4);
}

Tween Tween::to(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                Object* target) {
    // Checked before the moves below, which wrap both functions in lambdas that would themselves
    // never test as empty.
    ZW_ASSERT(getter && setter, "Tween::to needs both a getter and a setter");
    return makeGetSet(
        kGetSet1, target, duration, valueOf(to), [g = std::move(getter)](Value& v) { v.v[0] = g(); },
        [s = std::move(setter)](const Value& v) { s(v.v[0]); });
}

Tween Tween::to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration,
                Object* target) {
    ZW_ASSERT(getter && setter, "Tween::to needs both a getter and a setter");
    return makeGetSet(
        kGetSet2, target, duration, valueOf(to), [g = std::move(getter)](Value& v) { v = valueOf(g()); },
        [s = std::move(setter)](const Value& v) {
            s(Vec2{v.v[0], v.v[1]});
        });
}

Tween Tween::to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration,
                Object* target) {
    ZW_ASSERT(getter && setter, "Tween::to needs both a getter and a setter");
    return makeGetSet(
        kGetSet3, target, duration, valueOf(to), [g = std::move(getter)](Value& v) { v = valueOf(g()); },
        [s = std::move(setter)](const Value& v) {
            s(Vec3{v.v[0], v.v[1], v.v[2]});
        });
}

Tween Tween::to(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
                Object* target) {
    ZW_ASSERT(getter && setter, "Tween::to needs both a getter and a setter");
    return makeGetSet(
        kGetSet4, target, duration, valueOf(to), [g = std::move(getter)](Value& v) { v = valueOf(g()); },
        [s = std::move(setter)](const Value& v) {
            s(Color{v.v[0], v.v[1], v.v[2], v.v[3]});
        });
}

Tween Tween::size(Object* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                  float duration) {
    return Tween::to(std::move(getter), std::move(setter), to, duration, target);
}

Tween Tween::color(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                   float duration) {
    return Tween::to(std::move(getter), std::move(setter), to, duration, target);
}

Tween Tween::alpha(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, float to,
                   float duration) {
    ZW_ASSERT(getter && setter, "Tween::alpha needs both a getter and a setter");
    // Only alpha is tweened: the colour's other channels may be changed by others meanwhile.
    auto get = [g = getter](Value& v) { v.v[0] = g().a; };
    // Runs at every write: it reads the present colour, replaces alpha and writes the whole back.
    // Both lambdas need the getter, so the first takes a copy and this one may move it.
    auto set = [g = std::move(getter), s = std::move(setter)](const Value& v) {
        Color c = g();
        c.a = v.v[0];
        s(c);
    };
    return makeGetSet(kGetSet1, target, duration, valueOf(to), std::move(get), std::move(set));
}

// The clamp acts on writes only, and the stored ends stay as given: from 0 to 1.2, the setter gets
// 0.6 at half way and stays at 1 from about 0.83 on.
Tween Tween::fill(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                  float duration) {
    ZW_ASSERT(getter && setter, "Tween::fill needs both a getter and a setter");
    // A fill amount outside 0..1 means nothing to an image; back or elastic curves would go there.
    return makeGetSet(
        kGetSet1, target, duration, valueOf(to), [g = std::move(getter)](Value& v) { v.v[0] = g(); },
        [s = std::move(setter)](const Value& v) { s(std::clamp(v.v[0], 0.0f, 1.0f)); });
}

// The getter returns the constant start, so no outside value is read. With setRelative the end
// becomes an offset: from 2 to 3 then ends at 5. Having no target, the tween is not found by
// Tween::kill(target) unless one is set later.
Tween Tween::value(float from, float to, float duration, std::function<void(float)> onValue) {
    ZW_ASSERT(onValue != nullptr, "Tween::value needs a function that receives the value");
    return makeGetSet(
        kGetSet1, nullptr, duration, valueOf(to), [from](Value& v) { v.v[0] = from; },
        [s = std::move(onValue)](const Value& v) { s(v.v[0]); });
}

}  // namespace engine
