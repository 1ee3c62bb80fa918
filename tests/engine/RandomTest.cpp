/*
 * Checks the engine's shared random generator through its static seed and range calls. The integer
 * form excludes its upper end, the float form is held to both ends inclusive, and a seed fixes the
 * sequence that follows. Each test seeds first, because the generator keeps its state between
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/Random.h"

TEST(Random, IntegerRangeCoversEveryValueExcludesUpperEndAndSeedRepeats) {
    engine::Random::seed(7);
    int first[300];
    std::array<int, 3> seen{};
    for (int& v : first) {
        v = engine::Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // The asserts above end the test before an out-of-range value could index past the array.
        ++seen[v];
    }
    // Uniform: each of the three values turns up about 100 times in 300 draws.
    for (int n : seen) EXPECT_GT(n, 60) << seen[0] << " " << seen[1] << " " << seen[2];
    engine::Random::seed(7);
    for (int v : first) EXPECT_EQ(v, engine::Random::range(0, 3));
    // An empty or reversed range answers its first argument instead of failing.
    EXPECT_EQ(engine::Random::range(5, 5), 5);
    EXPECT_EQ(engine::Random::range(5, 2), 5);
}

TEST(Random, FloatRangeSpreadsAcrossBothEnds) {
    engine::Random::seed(1);
    float low = 150, high = -150;
    for (int i = 0; i < 1000; ++i) {
        float v = engine::Random::range(-150.0f, 150.0f);
        ASSERT_GE(v, -150.0f);
        ASSERT_LE(v, 150.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -140.0f);
    EXPECT_GT(high, 140.0f);
}

TEST(Random, OtherSeedsGiveOtherSequences) {
    int a[20], b[20];
    engine::Random::seed(1);
    for (int& v : a) v = engine::Random::range(0, 1000);
    engine::Random::seed(2);
    for (int& v : b) v = engine::Random::range(0, 1000);
    EXPECT_FALSE(std::equal(std::begin(a), std::end(a), std::begin(b)));
}
