#include "generators/Random.h"

#include <gtest/gtest.h>

using alearo::Random;

// Worked out from seed' = seed * 134775813 + 1 (mod 2^32), draw = (n * seed') >> 32.
TEST(Random, StepsAndDrawsFromSeedZero)
{
    Random random;
    EXPECT_EQ(random.seed(), 0u);
    struct Step { int n; int draw; std::uint32_t seed; };
    const Step steps[] = {
        {10, 0, 1u}, {100, 3, 134775814u}, {52, 44, 3698175007u}, {6, 1, 870078620u}, {1000000, 272921, 1172187917u},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(random.below(step.n), step.draw) << step.n;
        EXPECT_EQ(random.seed(), step.seed);
    }
}

TEST(Random, RangeExcludesItsUpperEndAndTakesEitherOrder)
{
    Random random;
    EXPECT_EQ(random.range(1, 53), 1);        // 1 + below(52) with seed 1
    EXPECT_EQ(random.range(10, 5), 5);        // 5 + below(5): low above high counts up from high
    EXPECT_EQ(random.range(5, 5), 5);         // an empty range still steps the seed
    EXPECT_EQ(random.range(0, 100000), 20258);
    EXPECT_EQ(random.seed(), 870078620u);
}

TEST(Random, ReseedTakesTheSourceValue)
{
    Random idle;
    idle.randomize(); // no source: the seed stays
    EXPECT_EQ(idle.seed(), 0u);

    Random random([] { return 0xDEADBEEFu; });
    random.randomize();
    EXPECT_EQ(random.seed(), 0xDEADBEEFu);
    EXPECT_EQ(random.below(7), 2);
    EXPECT_EQ(random.seed(), 1599076012u);
}

TEST(Random, BelowStaysInRangeForLargeN)
{
    Random random([] { return 0xFFFFFFFFu; });
    random.randomize();
    for (int i = 0; i < 1000; ++i) {
        const int draw = random.below(99999);
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 99999);
    }
}
