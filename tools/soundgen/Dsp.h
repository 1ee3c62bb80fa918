// Building blocks for the sound generator: a seeded noise source, RBJ biquad filters, band-limited
// oscillators and a few envelope and mixing helpers. Signals are plain float vectors at one sample
// rate, full scale being +-1. Everything here is deterministic for a given seed, so rerunning the
// generator reproduces every sample of every asset.
#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace soundgen {

using Signal = std::vector<float>;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// std::mt19937's output sequence is fixed by the standard, unlike the std distributions, so the
// conversion to floats is done here to keep the files identical across standard libraries.
class Rng {
public:
    explicit Rng(uint32_t seed) : gen_(seed) {}
    double uniform() { return gen_() / 4294967296.0; }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float bipolar() { return static_cast<float>(2.0 * uniform() - 1.0); }
    int pick(int count) { return static_cast<int>(uniform() * count); }

private:
    std::mt19937 gen_;
};

// Direct form II transposed biquad with the RBJ cookbook designs. Coefficients may be changed
// between samples (filter sweeps) without resetting the state.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Peak };

    Biquad() = default;
    Biquad(Type type, double rate, double hz, double q, double gainDb = 0.0) {
        set(type, rate, hz, q, gainDb);
    }
    void set(Type type, double rate, double hz, double q, double gainDb = 0.0);
    float process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// Runs a whole signal through a fixed filter.
void filter(Signal& s, Biquad::Type type, double rate, double hz, double q, double gainDb = 0.0);

// Phase accumulator with PolyBLEP edges: saw and pulse without the aliasing whine a naive
// oscillator gets at high notes. The triangle has no steps, only corners, so it needs no correction.
class Oscillator {
public:
    void setFrequency(double hz, double rate) { dt_ = hz / rate; }
    float sine();
    float saw();
    float pulse(double duty);
    float triangle();

private:
    void advance();
    double phase_ = 0.0;
    double dt_ = 0.0;
};

// One partial of a struck object: frequency, starting amplitude and the time constant of its decay.
struct Mode {
    double hz;
    double amp;
    double decay;  // seconds for the amplitude to fall to 1/e
};

size_t samplesFor(double seconds, int rate);
double midiToHz(double note);
double dbToGain(double db);
double gainToDb(double gain);

// Sum of exponentially decaying sines, starting in phase at 0 (a strike starts every mode at rest).
Signal modal(const std::vector<Mode>& modes, double seconds, int rate);

// Sine whose pitch glides exponentially from fromHz to toHz over glideSeconds, decaying like a
// struck drum head: the body of every thump and boom.
Signal thump(double fromHz, double toHz, double glideSeconds, double decay, double seconds, int rate);

// Short filtered noise burst with an instant attack and exponential decay.
Signal noiseBurst(Rng& rng, double seconds, double decay, Biquad::Type type, double hz, double q, int rate);

// Adds src * gain into dst starting at sample offset, growing dst as needed.
void mixInto(Signal& dst, const Signal& src, size_t offset, double gain = 1.0);

// Short linear fades at both ends so a file never starts or stops on a step.
void fadeEdges(Signal& s, int rate, double inSeconds, double outSeconds);

}  // namespace soundgen
