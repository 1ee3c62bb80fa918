/*
 * Turns a melody and a chord list written as text into a stereo loop of synthesised music. The
 * text is parsed into notes and chords placed in beats, a renderer turns beats into sample
 * positions and notes into mono tones, and lead, harmony and drums each add their parts to one
 * shared stereo mix. The three layers do not read each other's output, but they must be given the
 * same number of passes. The last step copies the second pass out of the mix as interleaved
 * samples.
 */
#include "MenuTune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace soundgen {

namespace {

using Type = Biquad::Type;

constexpr double kBpm = 126.0;  // 21000 samples a beat at 44.1 kHz: every beat lands on a sample
constexpr int kBars = 24;
constexpr int kBeatsPerBar = 4;

// One bar per string: note name with octave and length in beats, "r" for a rest.
const char* const kMelody[kBars] = {
    // A: the hook, twice with a different answer.
    "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1",
    "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1",
    "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1",
    "F5:.5 A5:.5 C6:.5 A5:.5 G5:1 r:1",
    "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1",
    "B5:.5 A5:.5 G5:1 D5:.5 G5:.5 B5:1",
    "A5:.5 G5:.5 F5:.5 A5:.5 C6:.5 A5:.5 G5:1",
    "G5:1 D5:.5 E5:.5 F5:.5 E5:.5 D5:1",
    // B: longer notes over the arpeggios.
    "A4:1.5 C5:.5 E5:1 A5:1",
    "G5:.5 F5:.5 E5:.5 F5:.5 C5:2",
    "E5:1.5 G5:.5 C6:1 G5:1",
    "B5:.5 A5:.5 G5:.5 A5:.5 B5:2",
    "C6:1.5 B5:.5 A5:1 E5:1",
    "F5:.5 G5:.5 A5:.5 C6:.5 A5:2",
    "D6:1 C6:.5 A5:.5 F5:1 D5:1",
    "G5:.5 A5:.5 B5:.5 D6:.5 G5:1 r:1",
    // A': the hook again, then climbing, and a pickup that leads back to the top.
    "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1",
    "D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1",
    "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:1",
    "F5:.5 A5:.5 C6:.5 A5:.5 G5:1 r:1",
    "A5:.5 C6:.5 F6:1 E6:.5 C6:.5 A5:1",
    "B5:.5 D6:.5 G6:1 F6:.5 D6:.5 B5:1",
    "C6:1 G5:.5 E5:.5 C5:1 r:1",
    "r:1 G4:.5 A4:.5 B4:.5 D5:.5 G5:.5 r:.5",
};

// One chord per bar, so this must hold kBars names: addHarmony looks them up by bar number. The
// wider gaps only mark the sections, as parsing skips any run of spaces.
const char* const kChords = "C G Am F C G F G  Am F C G Am F Dm G  C G Am F F G C G";

enum class Section { A, B };
// Bars count on through the repeats, so the modulo comes first: bar 32 is bar 8 of the second pass
// and falls in B, while bars 0-7 and 16-23 of a pass are A.
Section sectionOf(int bar) {
    return (bar % kBars) / 8 == 1 ? Section::B : Section::A;
}

struct Note {
    double beat;   // start, in beats from the top of the render
    double beats;  // length
    double midi;
    double vel;
};

struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
};

// Expects a capital A to G, since the letter itself is the table index.
int pitchClass(char letter) {
    static const int pcs[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return pcs[letter - 'A'];
}

// "C#5" -> 73. Only names written in this file are parsed, so no error handling is needed.
int parseNote(const std::string& name) {
    int pc = pitchClass(name[0]);
    size_t i = 1;
    if (name[i] == '#') ++pc, ++i;
    if (name[i] == 'b') --pc, ++i;
    // Octaves start at C and C4 is 60, hence the added one: "C5" gives 12 * (5 + 1) + 0 = 72.
    return 12 * (std::stoi(name.substr(i)) + 1) + pc;
}

std::vector<Note> melody(int loops) {
    std::vector<Note> notes;
    for (int bar = 0; bar < kBars * loops; ++bar) {
        std::istringstream in(kMelody[bar % kBars]);
        // Each bar starts from its own number rather than from where the last one ended, so notes
        // get absolute positions: bar 2 starts at beat 8.
        double beat = bar * kBeatsPerBar;
        std::string token;
        while (in >> token) {
            const size_t colon = token.find(':');
            const double len = std::stod(token.substr(colon + 1));
            // A rest adds no note but still moves the beat forward below.
            if (token[0] != 'r')
                notes.push_back({beat, len, static_cast<double>(parseNote(token.substr(0, colon))), 1.0});
            beat += len;
        }
        // A bar that does not add up would shift every later note off the beat.
        if (std::abs(beat - (bar + 1) * kBeatsPerBar) > 1e-9) {
            std::fprintf(stderr, "soundgen: melody bar %d lasts %g beats\n", bar % kBars + 1,
                         beat - bar * kBeatsPerBar);
            std::abort();
        }
    }
    return notes;
}

std::vector<Chord> chords() {
    std::vector<Chord> out;
    std::istringstream in(kChords);
    std::string token;
    while (in >> token) out.push_back({pitchClass(token[0]), token.size() > 1 && token[1] == 'm'});
    return out;
}

// The triad's notes voiced close around middle C's upper fourth, so changes move by small steps.
std::vector<int> voicing(const Chord& c) {
    std::vector<int> notes;
    for (int interval : {0, c.minor ? 3 : 4, 7}) {
        int n = 60 + (c.root + interval) % 12;
        // This folds every note into 62..73. C major gives 72, 64, 67 and G major 67, 71, 62;
        // sorted, they are 64 67 72 and 62 67 71, so going from one to the other moves no voice by
        // more than two semitones.
        if (n < 62) n += 12;
        notes.push_back(n);
    }
    // The arpeggio picks notes by index and counts on them running from low to high.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// Holds the tempo and sample rate, and renders single notes. It keeps no state between notes: each
// tone has its own oscillator and filter, so notes can be rendered in any order.
class Renderer {
public:
    explicit Renderer(int rate) : rate_(rate), beatSamples_(60.0 * rate / kBpm) {}

    // Rounds from the absolute beat, so errors do not add up at rates where a beat is not a whole
    // number of samples. At 48 kHz a beat is about 22857.14 samples, and every position still lies
    // within half a sample of its true place.
    size_t at(double beat) const { return static_cast<size_t>(std::llround(beat * beatSamples_)); }
    double seconds(double beats) const { return beats * 60.0 / kBpm; }

    // A tone with attack, decay to a sustain level, and release after the gate closes.
    template <typename Wave>
    Signal tone(double midi, double gateBeats, double attack, double decay, double sustain, double release,
                double vibratoDepth, double cutoff, Wave wave) const {
        const double gate = seconds(gateBeats);
        // The release is added after the gate, so a tone lasts longer than its gate and may
        // overlap the next note.
        Signal out(samplesFor(gate + release, rate_));
        Oscillator osc;
        Biquad lp(Type::LowPass, rate_, cutoff, 0.7);
        const double hz = midiToHz(midi);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / rate_;
            // A straight rise to full level, then an exponential fall towards sustain; at the end
            // of the attack both branches give 1, so there is no jump. A sustain of 0 makes a
            // pluck that dies away by itself.
            double env =
                t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
            // The release scales whatever level the envelope has reached, so a note let go early
            // also fades without a click.
            if (t > gate) env *= std::max(0.0, 1.0 - (t - gate) / release);
            // Vibrato only on held notes, and only after the note has settled.
            const double vib =
                vibratoDepth * std::clamp((t - 0.25) / 0.2, 0.0, 1.0) * std::sin(kTwoPi * 5.0 * t);
            // The vibrato depth is in semitones, and dividing by 12 turns it into a frequency
            // ratio. The frequency must be set before wave draws the sample.
            osc.setFrequency(hz * std::pow(2.0, vib / 12.0), rate_);
            out[i] = static_cast<float>(env * lp.process(wave(osc)));
        }
        return out;
    }

    int rate() const { return rate_; }

private:
    int rate_;
    double beatSamples_;
};

// The shared mix. Both sides start empty and rely on mixInto to lengthen them, so they need not be
// sized in advance.
struct Stereo {
    Signal left, right;
    void add(const Signal& mono, size_t offset, double gain, double pan) {
        // Pan 0 gives 45 degrees and about 0.707 on both sides; pan -0.8 gives 9 degrees, about
        // 0.99 left and 0.16 right. The squares add up to 1, so moving a part does not change its
        // power.
        const double angle = (pan + 1.0) * kPi / 4.0;  // constant-power pan, -1 left .. 1 right
        mixInto(left, mono, offset, gain * std::cos(angle));
        mixInto(right, mono, offset, gain * std::sin(angle));
    }
};

void addLead(Stereo& mix, const Renderer& r, int loops) {
    Signal dry;
    for (const Note& n : melody(loops)) {
        // Closing the gate at 92% of the written length separates repeated notes. Only notes of a
        // beat or more get vibrato.
        const Signal s =
            r.tone(n.midi, n.beats * 0.92, 0.005, 0.12, 0.6, 0.05, n.beats >= 1.0 ? 0.15 : 0.0, 4500,
                   [](Oscillator& o) { return 0.8f * o.pulse(0.25) + 0.2f * o.triangle(); });
        mixInto(dry, s, r.at(n.beat), n.vel);
    }
    mix.add(dry, 0, 0.34, 0.0);
    // Dotted-eighth ping-pong echo: the first repeat on the left, the next on the right, and so on.
    const size_t delay = r.at(0.75);
    // Room for eight repeats after the dry part; the eighth is down to 0.3 * 0.4^7, about 0.0005.
    const size_t length = dry.size() + delay * 8;
    Signal left(length, 0.0f), right(length, 0.0f);
    // Each side feeds on the other one delay earlier, so the samples must be filled in rising
    // order. A dry sample of 1 returns as 0.3 on the left, 0.12 on the right, then 0.048 on the
    // left.
    for (size_t i = delay; i < length; ++i) {
        const float in = i - delay < dry.size() ? dry[i - delay] : 0.0f;
        left[i] = 0.3f * in + 0.4f * right[i - delay];
        right[i] = 0.4f * left[i - delay];
    }
    // Filtering after the feedback loop dulls all repeats equally; inside it, each repeat would be
    // darker than the one before.
    filter(left, Type::LowPass, r.rate(), 3000, 0.7);
    filter(right, Type::LowPass, r.rate(), 3000, 0.7);
    mix.add(left, 0, 0.5, -0.8);
    mix.add(right, 0, 0.5, 0.8);
}

void addHarmony(Stereo& mix, const Renderer& r, int loops) {
    const std::vector<Chord> prog = chords();
    // Each part has its own mono buffer, so its level and pan are set once at the end for all of
    // its notes.
    Signal bass, stabs, pad, arp;
    auto bassWave = [](Oscillator& o) { return 0.75f * o.triangle() + 0.25f * o.saw(); };
    auto stabWave = [](Oscillator& o) { return 0.6f * o.pulse(0.5) + 0.4f * o.sine(); };
    for (int bar = 0; bar < kBars * loops; ++bar) {
        const Chord& c = prog[bar % kBars];
        const double top = bar * kBeatsPerBar;
        // Folds the root into 40..51: C gives 40 + 8 = 48, G gives 43 and E gives 40.
        const int root = 40 + (c.root + 8) % 12;  // E2..D#3: low, yet audible on small speakers
        const std::vector<int> triad = voicing(c);
        if (sectionOf(bar) == Section::A) {
            // Bouncing octaves with the fifth on the way; chord stabs on every offbeat.
            const int steps[] = {0, 12, 7, 12, 0, 12, 7, 12};
            for (int e = 0; e < 8; ++e) {
                mixInto(bass, r.tone(root + steps[e], 0.42, 0.003, 0.12, 0.3, 0.03, 0.0, 900, bassWave),
                        r.at(top + 0.5 * e));
            }
            for (int b = 0; b < 4; ++b) {
                for (int n : triad)
                    mixInto(stabs, r.tone(n, 0.22, 0.004, 0.06, 0.15, 0.04, 0.0, 2500, stabWave),
                            r.at(top + b + 0.5));
            }
        } else {
            const int steps[] = {0, 0, 7, 12};
            for (int b = 0; b < 4; ++b) {
                mixInto(bass, r.tone(root + steps[b], 0.85, 0.003, 0.2, 0.4, 0.04, 0.0, 800, bassWave),
                        r.at(top + b));
            }
            for (int n : triad) {
                mixInto(
                    pad,
                    r.tone(n, 3.9, 0.25, 0.5, 0.8, 0.2, 0.08, 1400, [](Oscillator& o) { return o.saw(); }),
                    r.at(top));
            }
            // Up and down the chord in eighths, an octave above the pad.
            const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int e = 0; e < 8; ++e) {
                mixInto(arp,
                        r.tone(triad[order[e]] + 12, 0.3, 0.002, 0.1, 0.0, 0.05, 0.0, 5000,
                               [](Oscillator& o) { return o.sine() * 0.8f + o.triangle() * 0.2f; }),
                        r.at(top + 0.5 * e), e % 2 ? 0.7 : 1.0);
            }
        }
    }
    mix.add(bass, 0, 0.5, 0.0);
    mix.add(stabs, 0, 0.16, -0.35);
    mix.add(pad, 0, 0.07, 0.25);
    mix.add(arp, 0, 0.22, -0.3);
}

void addDrums(Stereo& mix, const Renderer& r, int loops) {
    const int rate = r.rate();
    // One generator serves the drum sounds and later the hat levels, so changing the order or
    // number of draws here alters everything drawn afterwards.
    Rng rng(0xD2C5);
    Signal kick = thump(150, 50, 0.03, 0.12, 0.35, rate);
    mixInto(kick, noiseBurst(rng, 0.005, 0.001, Type::LowPass, 3000, 0.7, rate), 0, 0.4);
    Signal snare = noiseBurst(rng, 0.25, 0.06, Type::BandPass, 1800, 0.6, rate);
    mixInto(snare, thump(220, 180, 0.02, 0.05, 0.2, rate), 0, 0.5);
    const Signal hat = noiseBurst(rng, 0.05, 0.012, Type::HighPass, 7000, 0.7, rate);
    const Signal openHat = noiseBurst(rng, 0.25, 0.08, Type::HighPass, 6500, 0.7, rate);
    const Signal crash = noiseBurst(rng, 1.6, 0.55, Type::HighPass, 4500, 0.6, rate);

    Signal kicks, snares, hats, cymbals;
    for (int bar = 0; bar < kBars * loops; ++bar) {
        const double top = bar * kBeatsPerBar;
        const int inSection = bar % 8;
        // The last bar of each section swaps the backbeat on beat 3 for a fill and keeps the hat
        // closed.
        const bool fill = inSection == 7;
        if (inSection == 0) mixInto(cymbals, crash, r.at(top));
        if (sectionOf(bar) == Section::A) {
            for (double b : {0.0, 2.0, 2.5}) mixInto(kicks, kick, r.at(top + b));
            for (int e = 0; e < 8; ++e) {
                const bool open = e == 7 && bar % 2 == 1 && !fill;
                mixInto(hats, open ? openHat : hat, r.at(top + 0.5 * e),
                        (e % 2 ? 0.7 : 1.0) * rng.range(0.85, 1.0));
            }
        } else {
            for (double b : {0.0, 1.5, 2.0}) mixInto(kicks, kick, r.at(top + b));
            for (int s = 0; s < 16; ++s)
                mixInto(hats, hat, r.at(top + 0.25 * s), (s % 2 ? 0.45 : 0.75) * rng.range(0.85, 1.0));
        }
        mixInto(snares, snare, r.at(top + 1));
        if (fill) {
            // Four sixteenths growing from 0.55 through 0.70 and 0.85 to 1.0, leading into the
            // crash on the next bar.
            for (int s = 0; s < 4; ++s) mixInto(snares, snare, r.at(top + 3 + 0.25 * s), 0.55 + 0.15 * s);
        } else {
            mixInto(snares, snare, r.at(top + 3));
        }
    }
    mix.add(kicks, 0, 0.85, 0.0);
    mix.add(snares, 0, 0.45, 0.05);
    mix.add(hats, 0, 0.16, 0.3);
    mix.add(cymbals, 0, 0.12, -0.2);
}

}  // namespace

Music menuTune(int rate) {
    const Renderer r(rate);
    Stereo mix;
    addLead(mix, r, 2);
    addHarmony(mix, r, 2);
    addDrums(mix, r, 2);

    // 96 beats, which is 2016000 frames or about 45.7 s at 44.1 kHz.
    const size_t loop = r.at(kBars * kBeatsPerBar);
    Music music;
    music.seconds = static_cast<double>(loop) / rate;
    music.samples.resize(loop * 2);
    for (size_t i = 0; i < loop; ++i) {
        // Starts at the second pass, where the tails of the first already sound. What rings on
        // after the second pass is dropped, as the start of the loop already holds the same tails.
        // The size checks fill with silence if a side ends early.
        const size_t src = loop + i;
        music.samples[2 * i] = src < mix.left.size() ? mix.left[src] : 0.0f;
        music.samples[2 * i + 1] = src < mix.right.size() ? mix.right[src] : 0.0f;
    }
    return music;
}

}  // namespace soundgen
