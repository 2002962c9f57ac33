#include "pageparts/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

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

TEST(Random, Range64AgreesWithRangeAndSpansTheWholeIntRange)
{
    Random narrow, wide;
    const std::pair<int, int> bounds[] = {{1, 53}, {10, 5}, {5, 5}, {0, 100000}, {-7, 7}};
    for (const auto &[from, to] : bounds)
        EXPECT_EQ(wide.range64(from, to), narrow.range(from, to)) << from << " to " << to;
    EXPECT_EQ(wide.seed(), narrow.seed());

    // Seeds that step to 0 and to 0xFFFFFFFF give both ends of the full span.
    const std::int64_t low = INT32_MIN, high = std::int64_t(INT32_MAX) + 1;
    Random bottom([] { return 649090867u; }), top([] { return 1298181734u; });
    bottom.randomize();
    top.randomize();
    EXPECT_EQ(bottom.range64(low, high), INT32_MIN);
    EXPECT_EQ(top.range64(low, high), INT32_MAX);
}
