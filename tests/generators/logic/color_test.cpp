/*
 * Checks the conversion of three channels to one number and its four notations, then the repair of
 * a reversed channel range and the random draw built on it. The conversions are compared with
 * fixed tables in both directions. The draws are tested twice: with a plain counter as the seed
 * source, to see which values come up and how often the generator is reseeded, and with a
 * simulated clock, to see whether the channels of one colour depend on each other.
 */
#include "generators/ColorLogic.h"
#include "pageparts/Random.h"
#include "tests/support/ClockCounter.h"
#include "tests/support/FairPairs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>

using namespace alearo;

TEST(ColorNotations, FourNotationsOfOneColour)
{
    // Red is the lowest byte of the value and blue the third: 200 + 10 * 256 + 255 * 65536 =
    // 16714440. The html text puts red first, the other three blue first.
    const struct
    {
        int r, g, b;
        quint32 value;
        const char *cpp, *delphi, *html, *vb;
    } cases[] = {
        {200, 10, 255, 16714440, "0xFF0AC8", "$00FF0AC8", "#C80AFF", "&HFF0AC8&"},
        {0, 0, 0, 0, "0x000000", "$00000000", "#000000", "&H000000&"},
        {1, 2, 3, 0x030201, "0x030201", "$00030201", "#010203", "&H030201&"},
        {255, 255, 255, 0xFFFFFF, "0xFFFFFF", "$00FFFFFF", "#FFFFFF", "&HFFFFFF&"},
    };
    for (const auto &c : cases) {
        const quint32 value = colorValue(c.r, c.g, c.b);
        EXPECT_EQ(value, c.value);
        const ColorNotations n = colorNotations(value);
        EXPECT_EQ(n.cpp.toStdString(), c.cpp);
        EXPECT_EQ(n.delphi.toStdString(), c.delphi);
        EXPECT_EQ(n.html.toStdString(), c.html);
        EXPECT_EQ(n.vb.toStdString(), c.vb);
        const RgbChannels back = channelsOf(value);
        EXPECT_EQ(std::tie(back.red, back.green, back.blue), std::tie(c.r, c.g, c.b));
    }
}

TEST(ColorNotations, TopByteIsIgnored)
{
    // The bytes below the ignored AB are blue 0A, green C8 and red FF, so the two functions give
    // the same pairs in opposite order.
    EXPECT_EQ(ColorToHexRGB(0xAB0AC8FFu).toStdString(), "FFC80A");
    EXPECT_EQ(ColorToHexBGR(0xAB0AC8FFu).toStdString(), "0AC8FF");
}

TEST(ChannelRange, MaximumBelowMinimumIsSwapped)
{
    const struct
    {
        ChannelRange in, out;
    } cases[] = {
        {{255, 0}, {0, 255}},
        {{10, 9}, {9, 10}},
        {{7, 7}, {7, 7}},
        {{0, 255}, {0, 255}},
    };
    for (const auto &c : cases) {
        const ChannelRange fixed = fixChannelRange(c.in);
        EXPECT_EQ(fixed.min, c.out.min);
        EXPECT_EQ(fixed.max, c.out.max);
    }
}

TEST(DrawColor, EachChannelCoversItsRangeBothEndsIncluded)
{
    // The counter is both the seed and the tally of reseeds, which the last check reads.
    std::uint32_t counter = 0;
    Random rng([&counter] { return counter++; });
    std::set<int> reds, greens, blues;
    for (int i = 0; i < 2000; ++i) {
        // Red is given the wrong way round; the draw puts it right.
        const RgbChannels c = drawColor(rng, {12, 10}, {0, 0}, {254, 255});
        reds.insert(c.red);
        greens.insert(c.green);
        blues.insert(c.blue);
    }
    EXPECT_EQ(reds, (std::set<int>{10, 11, 12}));
    EXPECT_EQ(greens, std::set<int>{0});
    EXPECT_EQ(blues, (std::set<int>{254, 255}));
    EXPECT_EQ(counter, 2000u) << "one reseed a colour";
}

// Colours drawn click after click, reseeded from a clock: the channels of one
// colour are independent of each other.
TEST(DrawColor, ChannelsAreIndependentWithAClockLikeCounter)
{
    ClockCounter clock;
    Random rng([&clock] { return clock(); });
    RgbChannels c;
    // Each call moves the clock on and leaves the colour in c, so both channels of a pair come
    // from the same draw.
    const auto draw = [&] {
        clock.wait(ClockCounter::kTick * 10);
        c = drawColor(rng, {0, 5}, {0, 5}, {0, 5});
    };
    {
        SCOPED_TRACE("red and green");
        // A range of 0 to 5 has six values, which makes 36 pairs; 36000 is 1000 for each.
        expectFairPairs(6, 36000, [&] { draw(); return std::pair{c.red, c.green}; });
    }
    {
        SCOPED_TRACE("green and blue");
        expectFairPairs(6, 36000, [&] { draw(); return std::pair{c.green, c.blue}; });
    }
}
