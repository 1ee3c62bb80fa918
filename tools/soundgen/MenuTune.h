// The menu music: a cheerful C major tune in three eight-bar sections (melody over offbeat chords,
// a calmer arpeggiated middle, the melody climbing an octave), with bass and a small drum kit.
// The arrangement is rendered twice through and the second pass is kept, so the echoes and
// release tails of the last bar already sound over the first one: the file loops without a seam.
#pragma once
#include "Dsp.h"

namespace soundgen {

struct Music {
    Signal samples;  // interleaved
    int channels = 2;
    double seconds = 0.0;
};

Music menuTune(int rate);

}  // namespace soundgen
