#include "random_generator.h"

#include <gtest/gtest.h>

TEST(RandomGenerator, SameSequenceAfterRestart)
{
    RandomGenerator random;
    // First values of the 24-bit generator from its fixed start.
    std::uint32_t x = RandomGenerator::Start;
    for (int i = 0; i < 5; ++i) {
        x = (x * 1140671485u + 12820163u) % (1u << 24);
        EXPECT_FLOAT_EQ(random.Next(), static_cast<float>(x) / 16777216.0f);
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
