// Short musical stings. All sit in C major like the menu tune, so a jingle over the music never
// clashes with it.
#include <cmath>

#include "Effects.h"

namespace soundgen::fx {

namespace {
using Type = Biquad::Type;

// A small glockenspiel bar: mostly harmonic partials with a hint of inharmonic metal on top.
Signal bell(double note, double seconds, int rate) {
    const double f = midiToHz(note);
    Signal out = modal({{f, 1.0, 0.9},
                        {f * 2.0, 0.45, 0.5},
                        {f * 3.0, 0.25, 0.3},
                        {f * 4.16, 0.15, 0.2},
                        {f * 5.43, 0.08, 0.12}},
                       seconds, rate);
    fadeEdges(out, rate, 0.002, 0.05);
    return out;
}

// A chiptune pluck: a thin pulse through a lowpass, decaying quickly.
Signal pluck(double note, double seconds, double decay, int rate) {
    Signal out(samplesFor(seconds, rate));
    Oscillator osc;
    osc.setFrequency(midiToHz(note), rate);
    Biquad lp(Type::LowPass, rate, 5000, 0.7);
    const double k = std::exp(-1.0 / (decay * rate));
    double env = 1.0;
    for (float& x : out) {
        x = static_cast<float>(lp.process(osc.pulse(0.25)) * env);
        env *= k;
    }
    fadeEdges(out, rate, 0.001, 0.01);
    return out;
}

// High glints scattered over a span, the "sparkle" of something precious.
void addSparkle(Signal& out, Rng& rng, int count, double from, double to, double gain, int rate) {
    for (int i = 0; i < count; ++i) {
        const Signal glint = modal({{rng.range(3500.0, 7000.0), 1.0, 0.015}}, 0.06, rate);
        mixInto(out, glint, samplesFor(rng.range(from, to), rate), gain * rng.range(0.5, 1.0));
    }
}
}  // namespace

Signal unlockJingle(int rate) {
    Rng rng(0x0C4B);
    Signal out(samplesFor(1.5, rate), 0.0f);
    // Up the C major chord, then the chord rings together an octave up.
    const double run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const size_t at = samplesFor(0.07 * i, rate);
        mixInto(out, bell(run[i], 0.5, rate), at, 0.7);
        mixInto(out, pluck(run[i], 0.2, 0.08, rate), at, 0.3);
    }
    for (double note : {84.0, 88.0, 91.0}) mixInto(out, bell(note, 1.1, rate), samplesFor(0.4, rate), 0.5);
    mixInto(out, pluck(60, 0.5, 0.2, rate), samplesFor(0.4, rate), 0.35);
    addSparkle(out, rng, 12, 0.35, 1.2, 0.12, rate);
    out.resize(samplesFor(1.5, rate));
    fadeEdges(out, rate, 0.0, 0.1);
    return out;
}

Signal rewardChime(int rate) {
    Rng rng(0x4E3D);
    Signal out(samplesFor(1.2, rate), 0.0f);
    // The coin "ka-ching": a short blip and a longer one a fourth higher, then a soft chime above.
    mixInto(out, pluck(83, 0.08, 0.05, rate), 0, 0.5);
    mixInto(out, pluck(88, 0.4, 0.15, rate), samplesFor(0.07, rate), 0.5);
    mixInto(out, bell(88, 0.9, rate), samplesFor(0.07, rate), 0.6);
    const double chime[] = {91, 95, 98};
    for (int i = 0; i < 3; ++i)
        mixInto(out, bell(chime[i], 0.8, rate), samplesFor(0.2 + 0.06 * i, rate), 0.3);
    addSparkle(out, rng, 8, 0.15, 0.8, 0.1, rate);
    out.resize(samplesFor(1.2, rate));
    fadeEdges(out, rate, 0.0, 0.1);
    return out;
}

Signal failSting(int rate) {
    // A muted horn sliding down by semitones, the last note held and wavering.
    const double notes[] = {58, 57, 56, 55};
    const double lengths[] = {0.32, 0.32, 0.32, 0.95};
    Signal out;
    size_t at = 0;
    for (int n = 0; n < 4; ++n) {
        Signal note(samplesFor(lengths[n], rate));
        Oscillator saw, pulse;
        Biquad wah;
        const double base = midiToHz(notes[n]);
        for (size_t i = 0; i < note.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double attack = std::min(1.0, t / 0.03);
            const double release = std::min(1.0, (lengths[n] - t) / 0.06);
            const double env = attack * std::max(0.0, release) * (n == 3 ? std::exp(-t / 0.9) : 0.85);
            const double vibrato = n == 3 ? 0.3 * std::min(1.0, t / 0.2) * std::sin(kTwoPi * 5.5 * t) : 0.0;
            const double hz = base * std::pow(2.0, vibrato / 12.0);
            saw.setFrequency(hz, rate);
            pulse.setFrequency(hz, rate);
            // The mute opening and closing: the filter follows the note's own envelope.
            if (i % 32 == 0) wah.set(Type::LowPass, rate, 350 + 1800 * env, 1.4);
            note[i] = static_cast<float>(env * wah.process(0.7f * saw.saw() + 0.3f * pulse.pulse(0.3)));
        }
        mixInto(out, note, at);
        at += note.size();
    }
    fadeEdges(out, rate, 0.0, 0.05);
    return out;
}

}  // namespace soundgen::fx
