/*
 * One process-wide 64-bit generator, seeded from the system's random device on first use, feeds
 * every draw, so seed() restarts the one sequence that all callers share.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::seed(uint64_t seed) { generator().seed(seed); }

uint64_t Random::next64() { return generator()(); }

float Random::value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    constexpr uint64_t steps = (1u << 24) - 1;
    return static_cast<float>(static_cast<double>(next64() >> 40) / static_cast<double>(steps));
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range such as (5, 5) returns 5 without advancing the generator; (0, 3) gives 0, 1
    // or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(generator());
}

}  // namespace engine
