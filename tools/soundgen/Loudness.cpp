/*
 * Measures how loud a signal is, scales it to a target level and cuts off its quiet end. The
 * scaling step takes its gain from the measuring step, and both scaling and cutting change the
 * caller's samples in place.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Levels measure(const Signal& s, int rate, int channels) {
    double peak = 0.0, sum = 0.0;
    for (float x : s) {
        peak = std::max(peak, static_cast<double>(std::abs(x)));
        sum += static_cast<double>(x) * x;
    }
    // Sliding window over frames; a sound shorter than the window is measured over its length.
    const size_t frames = s.size() / channels;
    const size_t window = std::max<size_t>(1, std::min(frames, samplesFor(0.05, rate)));
    double acc = 0.0, best = 0.0;
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            acc += static_cast<double>(s[f * channels + c]) * s[f * channels + c];
        // acc holds the energy of the last window frames: with a window of 3, frame 3 comes in and
        // frame 0 drops out.
        if (f >= window) {
            for (int c = 0; c < channels; ++c) {
                const double old = s[(f - window) * channels + c];
                acc -= old * old;
            }
        }
        if (f + 1 >= window) best = std::max(best, acc);
    }
    Levels l;
    l.peakDb = gainToDb(peak);
    l.rmsDb = s.empty() ? -200.0 : gainToDb(std::sqrt(sum / s.size()));
    l.windowRmsDb = gainToDb(std::sqrt(std::max(0.0, best) / (window * channels)));
    return l;
}

double normalise(Signal& s, int rate, int channels, double targetWindowDb, double ceilingDb) {
    const Levels l = measure(s, rate, channels);
    // The smaller gain wins: a window at -20 dB aimed at -14 asks for +6, but a peak at -3 under a
    // ceiling of -1 allows only +2.
    const double gainDb = std::min(targetWindowDb - l.windowRmsDb, ceilingDb - l.peakDb);
    const float g = static_cast<float>(dbToGain(gainDb));
    for (float& x : s) x *= g;
    return gainDb;
}

void trimTail(Signal& s, int rate, double floorDb) {
    const float floor = static_cast<float>(dbToGain(floorDb));
    size_t last = s.size();
    while (last > 0 && std::abs(s[last - 1]) < floor) --last;
    // The extra 10 ms let the fade work on the quiet part; a wholly silent signal keeps just
    // these.
    const size_t keep = std::min(s.size(), last + samplesFor(0.01, rate));
    if (keep == s.size()) return;
    s.resize(keep);
    fadeEdges(s, rate, 0.0, 0.01);
}

}  // namespace soundgen
