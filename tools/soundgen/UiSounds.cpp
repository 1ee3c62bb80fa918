// Interface sounds: short, dry and bright so they read as "the screen answered" without
// competing with the music.
#include <cmath>

#include "Effects.h"

namespace soundgen::fx {

namespace {
using Type = Biquad::Type;

// A hard little tick: two high modes and a click, as of a plastic key or a wheel pointer.
Signal tick(Rng& rng, double hz, double decay, int rate) {
    Signal out = modal({{hz, 1.0, decay}, {hz * 2.2, 0.4, decay * 0.5}}, 0.06, rate);
    mixInto(out, noiseBurst(rng, 0.004, 0.0007, Type::HighPass, 4000, 0.7, rate), 0, 0.35);
    return out;
}
}  // namespace

Signal button(int rate) {
    Rng rng(0xB077);
    const double seconds = 0.12;
    // A bubble-like pop: a sine dropping in pitch under a quick decay.
    Signal out = thump(900, 520, 0.04, 0.022, seconds, rate);
    mixInto(out, thump(1800, 1040, 0.04, 0.012, seconds, rate), 0, 0.2);
    mixInto(out, noiseBurst(rng, 0.004, 0.0008, Type::HighPass, 4000, 0.7, rate), 0, 0.3);
    fadeEdges(out, rate, 0.0005, 0.02);
    return out;
}

Signal select(int rate) {
    Rng rng(0x5E1E);
    // Two quick ticks, the second higher, so moving through a list sounds like it goes somewhere.
    Signal out = tick(rng, 1750, 0.012, rate);
    mixInto(out, tick(rng, 2350, 0.014, rate), samplesFor(0.055, rate), 0.85);
    fadeEdges(out, rate, 0.0, 0.01);
    return out;
}

Signal wheelTick(int rate) {
    Rng rng(0x71C4);
    Signal out = tick(rng, 2600, 0.006, rate);
    mixInto(out, modal({{1200, 0.4, 0.01}}, 0.05, rate), 0);
    out.resize(samplesFor(0.05, rate));
    fadeEdges(out, rate, 0.0, 0.01);
    return out;
}

}  // namespace soundgen::fx
