// Seeded random numbers for the drawings (wood grain, sparkles, snow). The standard engine is
// fixed by the language, but the standard distributions are not, so the ranges are computed
// here to keep the pictures identical on every library.
#pragma once

#include <cstdint>
#include <random>

namespace assetgen {

class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
    // Uniform integer in [lo, hi).
    int intRange(int lo, int hi) { return lo + static_cast<int>(engine_() % static_cast<uint32_t>(hi - lo)); }
    bool chance(double p) { return range(0, 1) < p; }

private:
    std::mt19937 engine_;
};

}  // namespace assetgen
