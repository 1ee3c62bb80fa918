// The one random source of the process. Seed it for a repeatable run (--seed N).
//   range(float a, float b): uniform in [a, b], both ends included.
//   range(int a, int b):     uniform in [a, b), the upper end excluded (a when b <= a).
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    static float value();  // [0, 1], both ends included
    static float range(float minInclusive, float maxInclusive);
    static int range(int minInclusive, int maxExclusive);
    static uint64_t next64();
};

}  // namespace engine
