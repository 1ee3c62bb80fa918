// The play sounds: everything a knife does on its way and on arrival.
#include <algorithm>
#include <cmath>

#include "Effects.h"

namespace soundgen::fx {

namespace {

using Type = Biquad::Type;

// Tiny wood splinters breaking off: each a few milliseconds of narrow-band noise.
void addSplinters(Signal& out, Rng& rng, int count, double spread, double fallOff, int rate) {
    for (int i = 0; i < count; ++i) {
        const double u = rng.uniform();
        const double t = spread * u * u;  // dense right after the break, thinning out
        const Signal grain = noiseBurst(rng, 0.008, rng.range(0.0008, 0.005), Type::BandPass,
                                        rng.range(700.0, 4200.0), rng.range(2.0, 5.0), rate);
        mixInto(out, grain, samplesFor(t, rate), std::exp(-t / fallOff) * rng.range(0.5, 1.6));
    }
}

// Pieces of board landing: small hollow clicks, some bouncing once more.
void addDebris(Signal& out, Rng& rng, int count, double from, double to, double fallOff, int rate) {
    for (int i = 0; i < count; ++i) {
        const double t = rng.range(from, to);
        const double hz = rng.range(450.0, 1900.0);
        const Signal piece = modal({{hz, 1.0, rng.range(0.01, 0.03)}, {hz * 2.31, 0.5, 0.008}}, 0.08, rate);
        const double amp = std::exp(-(t - from) / fallOff) * rng.range(0.25, 0.6);
        mixInto(out, piece, samplesFor(t, rate), amp);
        if (rng.uniform() < 0.4) mixInto(out, piece, samplesFor(t + rng.range(0.05, 0.12), rate), amp * 0.45);
    }
}

}  // namespace

Signal throwWhoosh(int rate) {
    Rng rng(0x7410);
    const double seconds = 0.26, peakAt = 0.075;
    Signal out(samplesFor(seconds, rate));
    Biquad band, air;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        if (i % 32 == 0) {
            // The pitch of the rushing air rises as the blade passes close, then falls away.
            const double hz = t < peakAt
                                  ? 600.0 * std::pow(2800.0 / 600.0, t / peakAt)
                                  : 2800.0 * std::pow(1300.0 / 2800.0, (t - peakAt) / (seconds - peakAt));
            band.set(Type::BandPass, rate, hz, 1.3);
            air.set(Type::HighPass, rate, hz * 2.2, 0.7);
        }
        const double rise = std::sin(0.5 * kPi * std::min(1.0, t / peakAt));
        const double env = t < peakAt ? rise * rise : std::exp(-(t - peakAt) / 0.045);
        const float n = rng.bipolar();
        out[i] = static_cast<float>(env * (band.process(n) + 0.25 * air.process(n)));
    }
    fadeEdges(out, rate, 0.0, 0.02);
    return out;
}

Signal woodHit(int rate) {
    Rng rng(0x4117);
    const double seconds = 0.35;
    // Board body: a thick disc of wood, low modes ringing briefly.
    Signal out = modal(
        {{190, 1.0, 0.045}, {410, 0.7, 0.03}, {780, 0.45, 0.02}, {1240, 0.3, 0.012}, {2100, 0.15, 0.008}},
        seconds, rate);
    mixInto(out, thump(130, 62, 0.04, 0.05, seconds, rate), 0, 0.9);
    // The tip biting in: a sharp click, then the rough texture of torn grain.
    mixInto(out, noiseBurst(rng, 0.01, 0.0015, Type::HighPass, 3000, 0.7, rate), 0, 0.6);
    mixInto(out, noiseBurst(rng, 0.08, 0.018, Type::LowPass, 1500, 0.7, rate), 0, 0.45);
    // The blade quivering in the wood for a moment.
    mixInto(out, modal({{1650, 1.0, 0.09}, {1663, 0.8, 0.09}}, seconds, rate), samplesFor(0.004, rate), 0.05);
    fadeEdges(out, rate, 0.0, 0.03);
    return out;
}

Signal knifeClang(int rate) {
    Rng rng(0xC1A6);
    const double seconds = 0.8;
    // Two steel blades: free-bar mode ratios, each with a slightly detuned twin for the beating
    // shimmer real metal has.
    auto blade = [&](double f, double amp) {
        std::vector<Mode> modes;
        const double ratios[] = {1.0, 2.756, 5.404, 8.933};
        const double amps[] = {1.0, 0.6, 0.4, 0.25};
        const double decays[] = {0.35, 0.22, 0.14, 0.08};
        for (int i = 0; i < 4; ++i) {
            modes.push_back({f * ratios[i], amp * amps[i], decays[i]});
            modes.push_back({f * ratios[i] * 1.004, amp * amps[i] * 0.5, decays[i]});
        }
        return modal(modes, seconds, rate);
    };
    Signal out = blade(1180, 1.0);
    mixInto(out, blade(1530, 0.6), samplesFor(0.002, rate));
    mixInto(out, noiseBurst(rng, 0.02, 0.003, Type::HighPass, 2500, 0.7, rate), 0, 0.9);
    fadeEdges(out, rate, 0.0, 0.1);
    return out;
}

Signal appleCrunch(int rate) {
    Rng rng(0xA991);
    const double seconds = 0.28;
    Signal out(samplesFor(seconds, rate), 0.0f);
    // The bite through the skin, then the crisp flesh cracking in many small grains.
    mixInto(out, noiseBurst(rng, 0.03, 0.006, Type::BandPass, 1800, 0.7, rate), 0, 1.0);
    for (int i = 0; i < 40; ++i) {
        const double u = rng.uniform();
        const double t = 0.16 * std::pow(u, 1.6);
        const Signal grain = noiseBurst(rng, 0.006, rng.range(0.0008, 0.0025), Type::BandPass,
                                        rng.range(1200.0, 5200.0), rng.range(1.5, 3.0), rate);
        mixInto(out, grain, samplesFor(t, rate), (1.0 - t / 0.2) * rng.range(0.4, 1.2));
    }
    // A wet, juicy body under the crackle.
    mixInto(out, noiseBurst(rng, 0.2, 0.04, Type::BandPass, 600, 1.0, rate), 0, 0.6);
    mixInto(out, modal({{320, 0.5, 0.03}, {700, 0.3, 0.02}}, 0.15, rate), 0);
    fadeEdges(out, rate, 0.0, 0.03);
    return out;
}

Signal boardShatter(int rate) {
    Rng rng(0x5A77);
    const double seconds = 1.0;
    Signal out =
        modal({{140, 1.0, 0.07}, {330, 0.8, 0.05}, {620, 0.5, 0.03}, {1050, 0.35, 0.02}}, seconds, rate);
    mixInto(out, thump(100, 45, 0.06, 0.08, seconds, rate), 0, 1.0);
    // The board cracking through, twice in quick succession.
    mixInto(out, noiseBurst(rng, 0.08, 0.012, Type::BandPass, 2200, 0.8, rate), 0, 1.2);
    mixInto(out, noiseBurst(rng, 0.08, 0.01, Type::BandPass, 1500, 0.8, rate), samplesFor(0.015, rate), 0.9);
    addSplinters(out, rng, 90, 0.5, 0.18, rate);
    addDebris(out, rng, 14, 0.12, 0.9, 0.35, rate);
    mixInto(out, noiseBurst(rng, seconds, 0.12, Type::LowPass, 2500, 0.7, rate), 0, 0.25);
    fadeEdges(out, rate, 0.0, 0.08);
    return out;
}

Signal bossShatter(int rate) {
    Rng rng(0xB055);
    const double seconds = 1.9;
    // A deep boom, the heavier body of the boss board, and its metal rim ringing out like a gong.
    Signal out = thump(110, 38, 0.12, 0.35, seconds, rate);
    mixInto(out, thump(220, 76, 0.12, 0.2, seconds, rate), 0, 0.3);
    mixInto(out,
            modal({{120, 1.0, 0.09}, {280, 0.8, 0.06}, {540, 0.5, 0.04}, {900, 0.35, 0.025}}, seconds, rate),
            0);
    mixInto(out,
            modal({{420, 1.0, 0.6}, {966, 0.7, 0.45}, {1638, 0.5, 0.3}, {2352, 0.3, 0.2}}, seconds, rate), 0,
            0.22);
    const double cracks[] = {0.0, 0.02, 0.05};
    for (double t : cracks) {
        mixInto(out, noiseBurst(rng, 0.1, 0.014, Type::BandPass, rng.range(1300.0, 2600.0), 0.8, rate),
                samplesFor(t, rate), 1.1);
    }
    addSplinters(out, rng, 180, 0.9, 0.3, rate);
    addDebris(out, rng, 30, 0.15, 1.6, 0.6, rate);
    mixInto(out, noiseBurst(rng, seconds, 0.5, Type::LowPass, 220, 0.7, rate), 0, 0.6);
    mixInto(out, noiseBurst(rng, seconds, 0.18, Type::LowPass, 3000, 0.7, rate), 0, 0.25);
    fadeEdges(out, rate, 0.0, 0.15);
    return out;
}

}  // namespace soundgen::fx
