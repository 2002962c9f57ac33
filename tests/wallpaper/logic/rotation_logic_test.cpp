#include "wallpaper/RotationLogic.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using alearo::Random;
using alearo::wallpaper::pickPosition;

namespace {

// A high-resolution counter that moves on between reads, as a clock does.
struct Clock
{
    std::uint32_t now = 123456789;
    int reads = 0;
    Random random{[this] {
        ++reads;
        now += 3579; // ticks between two reads
        return now;
    }};
};

// The draws a generator gives over [0, n) from a seed, without reseeding.
std::vector<int> drawsFrom(std::uint32_t seed, int n, int count)
{
    Random replay;
    replay.setSeed(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(replay.range(0, n));
    return draws;
}

} // namespace

TEST(RotationLogic, FirstPickReseedsAndDrawsOverAllPictures)
{
    Clock clock;
    const std::optional<int> k = pickPosition(6, -1, clock.random);
    EXPECT_EQ(clock.reads, 1);
    ASSERT_TRUE(k);
    EXPECT_EQ(*k, drawsFrom(clock.now, 6, 1)[0]);
}

TEST(RotationLogic, RedrawsWithoutReseedingUntilThePositionDiffers)
{
    // Look for counter values whose first draw hits the last position, so
    // the pick has to draw again from the stepped seed.
    for (std::uint32_t start = 1; start < 200000; start += 7) {
        Clock clock;
        clock.now = start;
        const std::uint32_t seed = start + 3579;
        const std::vector<int> draws = drawsFrom(seed, 5, 12);
        const int last = draws[0];
        if (draws[1] != last)
            continue;
        int expected = -1;
        for (int d : draws) {
            if (d != last) {
                expected = d;
                break;
            }
        }
        ASSERT_NE(expected, -1);
        EXPECT_EQ(pickPosition(5, last, clock.random), expected);
        EXPECT_EQ(clock.reads, 1);
        return;
    }
    FAIL() << "no counter value gave a repeated draw";
}

TEST(RotationLogic, FivePicturesNeverRepeatAndAllCome)
{
    Clock clock;
    int last = -1;
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int k = pickPosition(5, last, clock.random).value();
        ASSERT_NE(k, last);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
        seen.insert(k);
        last = k;
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(RotationLogic, SmallCategoriesAndStalePositions)
{
    const struct {
        int n, last;
        std::optional<int> pick;
        int reseeds;
    } cases[] = {
        {2, 0, 1, 0},              // two alternate strictly, with no draw
        {2, 1, 0, 0},
        {2, 4, 0, 0},              // a position from a larger category
        {1, 0, 0, 0},              // the only picture is set again
        {1, 3, 0, 0},
        {0, -1, std::nullopt, 0},  // none: nothing to set
        {0, 0, std::nullopt, 0},
        {0, 5, std::nullopt, 0},
        {8, 4, {}, 1},             // a stale position is still avoided
    };
    for (const auto &c : cases) {
        Clock clock;
        const std::optional<int> k = pickPosition(c.n, c.last, clock.random);
        if (c.n == 8) {
            ASSERT_TRUE(k);
            EXPECT_NE(*k, 4);
        } else {
            EXPECT_EQ(k, c.pick) << c.n << " " << c.last;
        }
        EXPECT_EQ(clock.reads, c.reseeds) << c.n << " " << c.last;
    }
    // The first pick of two is random; after it the two alternate.
    Clock clock;
    int last = pickPosition(2, -1, clock.random).value();
    for (int i = 0; i < 6; ++i) {
        const int k = pickPosition(2, last, clock.random).value();
        EXPECT_EQ(k, 1 - last);
        last = k;
    }
}

TEST(RotationLogic, IntervalAndCaption)
{
    using namespace alearo::wallpaper;
    const struct {
        int seconds, ms;
    } cases[] = {{15, 15000}, {7, 7000}, {1, 1000}, {0, 0}, {-5, 0}, {3600, 3600000}, {5000, 5000000},
                 {2147483, 2147483000}, {2147483647, 2147483000}};
    for (const auto &c : cases)
        EXPECT_EQ(rotationInterval(c.seconds), c.ms) << c.seconds;
    EXPECT_EQ(rotationCaption(true), QStringLiteral("Auto Randomize : ON"));
    EXPECT_EQ(rotationCaption(false), QStringLiteral("Auto Randomize : OFF"));
    EXPECT_EQ(rotationFontColor(true), 32768);
    EXPECT_EQ(rotationFontColor(false), 255);
}
