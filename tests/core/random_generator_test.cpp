#include "core/random_generator.h"

#include <gtest/gtest.h>

TEST(RandomGenerator, SameSequenceAfterRestart)
{
    RandomGenerator random;
    // The fixed start and the first states, written out so that a wrong
    // constant in the generator cannot agree with itself.
    EXPECT_EQ(random.State(), 327680u);
    for (const std::uint32_t state : { 11837123u, 8949370u, 9722709u }) {
        EXPECT_EQ(random.Next(), static_cast<float>(state) / 16777216.0f);
        EXPECT_EQ(random.State(), state);
    }
    std::vector<float> first;
    random.Restart();
    for (int i = 0; i < 100; ++i)
        first.push_back(random.Next());
    RandomGenerator fresh;
    for (float v : first) {
        const float w = fresh.Next();
        EXPECT_EQ(v, w);
        EXPECT_GE(w, 0.0f);
        EXPECT_LT(w, 1.0f);
    }
}
