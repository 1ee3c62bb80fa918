// Sequence: tweens, pauses and callbacks laid out on one timeline and played as one tween.
//     auto seq = Sequence::create();
//     seq.append(Tween::rotateBy(wheel, {0, 0, 200}, 2.0f)).appendInterval(0.5f).appendCallback(next);
// append puts a step after everything so far, join starts it together with the step added
// last, insert places it at a time, prepend shifts everything by its length. A step's own
// delay and loops count in its length (a step cannot loop forever: it plays once). Steps are
// owned by the sequence from then on: their handles stay active while the sequence lives, but
// only the sequence is controlled. Steps are read when the sequence starts moving, so the
// timeline is built in the same frame it was created in; later additions are ignored.
// A sequence without a target of its own takes the target of its first step, so that
// Tween::kill(node) also stops sequences built on that node. Callbacks may kill this or other
// sequences and build new ones (a closing callback that starts the next cycle is the usual way
// to repeat a programme); completing or killing a sequence does not call its inner callbacks.
#pragma once
#include "engine/Tween.h"

namespace engine {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}

    static Sequence create();

    Sequence& append(const Tween& step);
    Sequence& join(const Tween& step);
    Sequence& insert(float atSeconds, const Tween& step);
    Sequence& prepend(const Tween& step);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(TweenCallback cb);
    Sequence& joinCallback(TweenCallback cb);
    Sequence& insertCallback(float atSeconds, TweenCallback cb);
    Sequence& prependCallback(TweenCallback cb);

    // A sequence is a tween too: it can be kept as one, or nested in another sequence.
    operator Tween() const { return Tween(id_); }
};

}  // namespace engine
