// Building sequences: placing steps and callbacks on the timeline. Playing them is the
// manager's (TweenManager.cpp).
#include "engine/Sequence.h"

#include <algorithm>

#include "TweenCore.h"
#include "engine/Log.h"

namespace engine {

using namespace tween_internal;

namespace {

// The sequence, if it can still be built on.
Core* editable(TweenId id) {
    // A stale handle gives null here, and the building calls then change nothing but still return
    // *this, so a chain of calls carries on.
    Core* s = resolve(id);
    if (!s) return nullptr;
    ZW_ASSERT(s->kind == Kind::Sequence, "a sequence handle refers to a plain tween");
    if (s->started) {
        log::warn("tween", "a step added to a sequence that is already playing was ignored");
        return nullptr;
    }
    return s;
}

// Searches nested sequences to any depth. Callback items hold kNone instead of a tween index, so
// they are passed over before coreAt().
bool contains(const Core& seq, uint32_t index) {
    for (const SeqItem& it : seq.items) {
        if (it.tween == kNone) continue;
        if (it.tween == index) return true;
        const Core& st = coreAt(it.tween);
        if (st.kind == Kind::Sequence && contains(st, index)) return true;
    }
    return false;
}

// Takes a tween over as a step of seq; null (and a warning) when it cannot be one.
Core* adopt(Core& seq, const Tween& step) {
    Core* st = resolve(step.id());
    if (!st) {
        log::warn("tween", "a sequence was given a tween that has already ended; skipped");
        return nullptr;
    }
    // The contains() test refuses a cycle: if B is already a step of A, then B.append(A) would
    // make each hold the other, and this recursion would never end.
    if (st == &seq || st->nested || st->started || st->delayElapsed > 0 ||
        (st->kind == Kind::Sequence && contains(*st, seq.index))) {
        log::warn("tween", "a tween that is running or already in a sequence cannot become a step; skipped");
        return nullptr;
    }
    // An endless step has no finite length, so no end time could be worked out for its item.
    if (st->loops < 0) {
        log::warn("tween", "a step of a sequence cannot loop for ever; it plays once");
        st->loops = 1;
    }
    // Comes after every refusal, so a rejected tween is left as it was.
    markNested(*st);
    if (!seq.hasTarget() && st->hasTarget()) {
        seq.targetRaw = st->targetRaw;
        seq.target = st->target;
    }
    return st;
}

// Keeps the items ordered by start time; among equal starts, in the order they were added.
void place(Core& seq, SeqItem item, bool first = false) {
    // With items starting at 0, 0.5 and 0.5, a new one at 0.5 goes after both. `first` skips the
    // search and puts the item ahead of others that also start at 0.
    auto at = first ? seq.items.begin()
                    : std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                                       [](float t, const SeqItem& it) { return t < it.start; });
    seq.duration = std::max(seq.duration, item.end);
    seq.items.insert(at, std::move(item));
}

// Duration moves by the same amount instead of being recomputed from the items, so an interval
// appended at the end survives. lastStart moves too, so a later join() still lines up with the
// same step.
void shift(Core& seq, float by) {
    for (SeqItem& it : seq.items) {
        it.start += by;
        it.end += by;
    }
    seq.duration += by;
    seq.lastStart += by;
}

// Appending 1 s, then 0.5 s, then joining 2 s gives items 0-1, 1-1.5 and 1-3, and a duration of 3.
void placeStep(Core& seq, Core& st, float at) {
    const float len = stepLength(st);
    place(seq, SeqItem{at, at + len, st.index, nullptr});
    seq.lastStart = at;
}

}  // namespace

Sequence Sequence::create() {
    return Sequence(idOf(tween_internal::create(Kind::Sequence, nullptr, nullptr)));
}

Sequence& Sequence::append(const Tween& step) {
    if (Core* s = editable(id_))
        if (Core* st = adopt(*s, step)) placeStep(*s, *st, s->duration);
    return *this;
}

Sequence& Sequence::join(const Tween& step) {
    if (Core* s = editable(id_))
        if (Core* st = adopt(*s, step)) placeStep(*s, *st, s->lastStart);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& step) {
    if (Core* s = editable(id_))
        if (Core* st = adopt(*s, step)) placeStep(*s, *st, std::max(0.0f, atSeconds));
    return *this;
}

// The step is adopted first, so a refused one leaves the timeline unmoved, and the shift comes
// before place() so the new item is not moved itself. Prepending 0.5 s to a single item at 0-1
// moves that item to 0.5-1.5.
Sequence& Sequence::prepend(const Tween& step) {
    if (Core* s = editable(id_)) {
        if (Core* st = adopt(*s, step)) {
            const float len = stepLength(*st);
            shift(*s, len);
            place(*s, SeqItem{0, len, st->index, nullptr}, true);
            s->lastStart = 0;
        }
    }
    return *this;
}

// Stores no item, only a longer duration from which the next append() starts. lastStart stays, so
// join() after an interval still aligns with the step before it. Negative seconds count as 0.
Sequence& Sequence::appendInterval(float seconds) {
    if (Core* s = editable(id_)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (Core* s = editable(id_)) shift(*s, std::max(0.0f, seconds));
    return *this;
}

// A callback is an item of zero length: duration does not grow, and a following append() or join()
// starts at this same time.
Sequence& Sequence::appendCallback(TweenCallback cb) {
    if (Core* s = editable(id_)) {
        const float at = s->duration;
        place(*s, SeqItem{at, at, kNone, std::move(cb)});
        s->lastStart = at;
    }
    return *this;
}

Sequence& Sequence::joinCallback(TweenCallback cb) {
    if (Core* s = editable(id_)) place(*s, SeqItem{s->lastStart, s->lastStart, kNone, std::move(cb)});
    return *this;
}

// A time past the end stretches the sequence: 5 in a 2 s sequence makes it 5 s long. Unlike
// insert(), this leaves lastStart alone.
Sequence& Sequence::insertCallback(float atSeconds, TweenCallback cb) {
    if (Core* s = editable(id_)) {
        const float at = std::max(0.0f, atSeconds);
        place(*s, SeqItem{at, at, kNone, std::move(cb)});
    }
    return *this;
}

// Nothing is shifted, as the callback takes no time. Of two prepended callbacks, the one added
// last comes first.
Sequence& Sequence::prependCallback(TweenCallback cb) {
    if (Core* s = editable(id_)) place(*s, SeqItem{0, 0, kNone, std::move(cb)}, true);
    return *this;
}

}  // namespace engine
