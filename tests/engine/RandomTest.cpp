#include <gtest/gtest.h>

#include "engine/Random.h"

TEST(Random, IntegerRangeExcludesUpperEndAndSeedRepeats) {
    engine::Random::seed(7);
    int first[50];
    for (int& v : first) {
        v = engine::Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
    engine::Random::seed(7);
    for (int v : first) EXPECT_EQ(v, engine::Random::range(0, 3));
    EXPECT_EQ(engine::Random::range(5, 5), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    engine::Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        float v = engine::Random::range(-150.0f, 150.0f);
        ASSERT_GE(v, -150.0f);
        ASSERT_LE(v, 150.0f);
    }
}
