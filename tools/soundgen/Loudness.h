// Level measurement and normalisation. Effects are matched on their loudest short window (50 ms
// RMS), which tracks how loud a short game sound feels far better than its peak does, and are then
// held under a peak ceiling so that nothing clips after 16-bit conversion or when two play at once.
#pragma once
#include "Dsp.h"

namespace soundgen {

struct Levels {
    double peakDb;       // highest absolute sample, dBFS
    double rmsDb;        // RMS of the whole signal, dBFS
    double windowRmsDb;  // loudest 50 ms RMS window, dBFS
};

// Channels are interleaved; every channel counts toward the same figures.
Levels measure(const Signal& s, int rate, int channels = 1);

// Scales the signal so its loudest window sits at targetDb, unless that would push the peak over
// ceilingDb, in which case the peak sets the gain. Returns the gain applied in dB.
double normalise(Signal& s, int rate, int channels, double targetWindowDb, double ceilingDb);

// Cuts a mono signal after its last sample above floorDb (plus a short fade), so a finished sound
// does not keep an effect source busy playing silence.
void trimTail(Signal& s, int rate, double floorDb);

}  // namespace soundgen
