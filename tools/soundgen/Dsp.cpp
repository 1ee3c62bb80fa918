/*
 * Makes, shapes and mixes sample vectors. modal, thump and noiseBurst each return a new Signal,
 * mixInto sums signals, and filter and fadeEdges change one in place. Biquad and Oscillator carry
 * state from sample to sample, and an oscillator needs setFrequency first because its step starts
 * at zero. Nothing here limits the level, so sums can pass full scale.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void Biquad::set(Type type, double rate, double hz, double q, double gainDb) {
    // Keeps the frequency below half the sample rate, so w0 stays under pi and its sine positive.
    // At 48000 the ceiling is 23520 Hz.
    hz = std::clamp(hz, 10.0, rate * 0.49);
    const double w0 = kTwoPi * hz / rate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::BandPass:  // 0 dB at the centre, so sweeping the centre keeps the level
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Peak: {
            // This is the square root of the linear gain, because the centre gain works out as a *
            // a: 6 dB gives a = 1.41 and a gain of about 2.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    // Dividing by a0 here lets process leave it out.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

void filter(Signal& s, Biquad::Type type, double rate, double hz, double q, double gainDb) {
    Biquad f(type, rate, hz, q, gainDb);
    for (float& x : s) x = f.process(x);
}

namespace {
// Correction subtracted around a discontinuity, t being the phase and dt the step per sample.
double polyBlep(double t, double dt) {
    // The correction runs from -1 at the step to 0 one sample later, and from 0 to +1 over the
    // sample before it. At phase 0 the saw's -1 therefore becomes 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

void Oscillator::advance() {
    phase_ += dt_;
    // One subtraction is enough only while the frequency stays below the sample rate.
    if (phase_ >= 1.0) phase_ -= 1.0;
}

float Oscillator::sine() {
    const double v = std::sin(kTwoPi * phase_);
    advance();
    return static_cast<float>(v);
}

float Oscillator::saw() {
    const double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt_);
    advance();
    return static_cast<float>(v);
}

float Oscillator::pulse(double duty) {
    double v = phase_ < duty ? 1.0 : -1.0;
    v += polyBlep(phase_, dt_);
    // Phase since the falling edge, wrapped into 0..1: duty 0.25 at phase 0.1 gives 0.85.
    double down = phase_ - duty;
    if (down < 0.0) down += 1.0;
    v -= polyBlep(down, dt_);
    advance();
    // A pulse of duty d has a DC offset of 2d - 1; remove it so mixes stay centred.
    return static_cast<float>(v - (2.0 * duty - 1.0));
}

float Oscillator::triangle() {
    const double v = 1.0 - 4.0 * std::abs(phase_ - 0.5);
    advance();
    return static_cast<float>(v);
}

size_t samplesFor(double seconds, int rate) {
    return static_cast<size_t>(std::llround(seconds * rate));
}
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double gainToDb(double gain) {
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}

Signal modal(const std::vector<Mode>& modes, double seconds, int rate) {
    Signal out(samplesFor(seconds, rate), 0.0f);
    for (const Mode& m : modes) {
        if (m.hz >= rate * 0.45) continue;  // would alias: a strike has no energy up there anyway
        const double w = kTwoPi * m.hz / rate;
        // Multiplying by k once per sample reaches 1/e after decay * rate samples, 4410 for 0.1 s
        // at 44100.
        const double k = std::exp(-1.0 / (m.decay * rate));
        double env = m.amp;
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(env * std::sin(w * static_cast<double>(i)));
            env *= k;
        }
    }
    return out;
}

Signal thump(double fromHz, double toHz, double glideSeconds, double decay, double seconds, int rate) {
    Signal out(samplesFor(seconds, rate));
    const double k = std::exp(-1.0 / (decay * rate));
    double env = 1.0, phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = std::min(1.0, static_cast<double>(i) / (glideSeconds * rate));
        // Equal times give equal pitch ratios: 200 to 50 Hz passes 100 Hz halfway. Both ends must
        // be positive.
        const double hz = fromHz * std::pow(toHz / fromHz, t);
        out[i] = static_cast<float>(std::sin(phase) * env);
        // The phase is accumulated because the pitch changes; computing it from i * hz would bend
        // the glide.
        phase += kTwoPi * hz / rate;
        env *= k;
    }
    return out;
}

Signal noiseBurst(Rng& rng, double seconds, double decay, Biquad::Type type, double hz, double q, int rate) {
    Signal out(samplesFor(seconds, rate));
    Biquad f(type, rate, hz, q);
    const double k = std::exp(-1.0 / (decay * rate));
    double env = 1.0;
    for (float& x : out) {
        // Each sample takes one draw from the caller's rng, so changing a burst's length alters
        // all noise drawn after it.
        x = static_cast<float>(f.process(rng.bipolar()) * env);
        env *= k;
    }
    return out;
}

void mixInto(Signal& dst, const Signal& src, size_t offset, double gain) {
    // Only ever grows dst: 100 samples plus 50 at offset 80 makes 130, and any gap stays silent.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(src[i] * gain);
}

void fadeEdges(Signal& s, int rate, double inSeconds, double outSeconds) {
    const size_t in = std::min(s.size(), samplesFor(inSeconds, rate));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    const size_t out = std::min(s.size(), samplesFor(outSeconds, rate));
    // Mirrors the fade-in, so the very last sample becomes zero. In a signal shorter than both
    // fades together, the overlapping samples get both gains.
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace soundgen
