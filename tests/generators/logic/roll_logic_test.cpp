// The draws of the Card, Coin, Dice and Number pages on plain values.

#include "generators/CardLogic.h"
#include "generators/CoinLogic.h"
#include "generators/DiceLogic.h"
#include "generators/NumberLogic.h"
#include "tests/support/ClockCounter.h"
#include "tests/support/FairPairs.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace alearo;

namespace {
// A seed source that counts its reseeds and hands out changing seeds.
struct CountingSource
{
    int reseeds = 0;
    std::uint32_t next = 1;
    Random random()
    {
        // The lambda holds a pointer to this source, so the source has to outlive the Random and
        // stay where it is; the tests declare it first.
        return Random([this] {
            ++reseeds;
            // Unsigned arithmetic wraps at 2^32. An odd increment and a multiplier one above a
            // multiple of 4 make the sequence run through all 2^32 seeds before one repeats.
            next = next * 2654435761u + 97u;
            return next;
        });
    }
};
} // namespace

TEST(CardLogic, LastTickDealsDifferentCardsAndLeavesTheRestInOrder)
{
    CountingSource source;
    Random random = source.random();
    for (int count = 2; count <= 5; ++count) {
        for (int round = 0; round < 200; ++round) {
            QStringList deck = freshDeck();
            const QVector<int> cards = dealTick(deck, count, true, random);
            ASSERT_EQ(cards.size(), count);
            std::set<int> distinct(cards.begin(), cards.end());
            ASSERT_EQ(int(distinct.size()), count);
            ASSERT_EQ(deck.size(), 52 - count);
            // Starting from 0, the strict rise shows that the remaining cards are at least 1, in
            // order and without repeats. A line that is no number gives 0 from toInt() and fails
            // as well.
            int previous = 0;
            for (const QString &line : deck) {
                const int card = line.toInt();
                ASSERT_GT(card, previous);
                ASSERT_FALSE(distinct.count(card));
                previous = card;
            }
        }
    }
}

TEST(CardLogic, EarlierTicksAndSingleCardsLeaveTheDeck)
{
    CountingSource source;
    Random random = source.random();
    QStringList deck = freshDeck();
    bool repeated = false;
    std::set<int> singles;
    for (int tick = 0; tick < 2000; ++tick) {
        // Five draws with repetition from 52 cards hold a repeat in about 18 of 100 ticks, so 2000
        // ticks are ample to see one.
        const QVector<int> five = dealTick(deck, 5, false, random);
        repeated = repeated || std::set<int>(five.begin(), five.end()).size() < 5;
        // Dealt as a last tick, yet a single card stays in the deck, as the comparison after the
        // loop shows.
        const int one = dealTick(deck, 1, true, random).front();
        ASSERT_GE(one, 1);
        ASSERT_LE(one, 52);
        singles.insert(one);
    }
    EXPECT_EQ(deck, freshDeck());
    EXPECT_TRUE(repeated) << "ticks before the last draw with repetition";
    EXPECT_EQ(singles.size(), 52u);
    // Each round of the loop deals twice, five cards and then one, which makes 2 * 2000 reseeds.
    EXPECT_EQ(source.reseeds, 4000) << "one reseed a tick";
}

TEST(CoinLogic, TossesHeadsAndTails)
{
    CountingSource source;
    Random random = source.random();
    std::set<int> faces;
    for (int i = 0; i < 200; ++i)
        faces.insert(tossCoin(random));
    EXPECT_EQ(faces, (std::set<int>{Head, Tail}));
    EXPECT_EQ(source.reseeds, 200);
    EXPECT_EQ(coinWord(Head), "HEAD");
    EXPECT_EQ(coinWord(Tail), "TAIL");
}

TEST(DiceLogic, OneReseedAThrowAndEveryFaceComesUp)
{
    CountingSource source;
    Random random = source.random();
    std::set<int> faces;
    for (int count = 1; count <= 4; ++count) {
        // Reset for each count, so 300 throws of four dice must also give 300 reseeds: one per
        // throw, not one per die.
        source.reseeds = 0;
        for (int i = 0; i < 300; ++i) {
            const QVector<int> thrown = throwDice(count, random);
            EXPECT_EQ(thrown.size(), count);
            faces.insert(thrown.begin(), thrown.end());
        }
        EXPECT_EQ(source.reseeds, 300) << count;
    }
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// Throws 20 ms apart, reseeded from a clock: two dice side by side are
// independent, doubles included, for every count of dice.
TEST(DiceLogic, NeighbouringDiceAreIndependentWithAClockLikeCounter)
{
    for (int count = 2; count <= 4; ++count) {
        for (int die = 0; die + 1 < count; ++die) {
            SCOPED_TRACE(testing::Message() << count << " dice, dice " << die + 1 << " and " << die + 2);
            ClockCounter clock;
            Random random([&clock] { return clock(); });
            expectFairPairs(6, 36000, [&] {
                // The throw reseeds from the clock, so the time has to move on before it.
                clock.wait();
                const QVector<int> faces = throwDice(count, random);
                // Faces 1 to 6 become 0 to 5. The 36000 above is 1000 times the 36 possible pairs.
                return std::pair{faces[die] - 1, faces[die + 1] - 1};
            });
        }
    }
}

TEST(NumberLogic, BoundsAreIncludedInEitherOrder)
{
    struct Case { int low, high, min, max; };
    const Case cases[] = {
        {0, 99999, 0, 99999}, {7, 7, 7, 7}, {10, 5, 5, 10}, {6, 5, 5, 6}, {7, 5, 5, 7}, {0, 1, 0, 1},
    };
    CountingSource source;
    Random random = source.random();
    for (const Case &c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i)
            for (int n : drawNumbers(c.low, c.high, 4, random))
                seen.insert(n);
        EXPECT_GE(*seen.begin(), c.min) << c.low << " to " << c.high;
        EXPECT_LE(*seen.rbegin(), c.max) << c.low << " to " << c.high;
        // 12000 numbers are drawn per case. That covers a handful of values many times over, but
        // cannot reach all 100000 values of the first case.
        if (c.max - c.min < 10) {
            EXPECT_EQ(int(seen.size()), c.max - c.min + 1) << c.low << " to " << c.high;
        }
    }
}

// Bounds typed during a roll are read before the spin edits bring them into
// their range, so any two ints can reach the draw.
TEST(NumberLogic, BoundsAtTheIntegerLimitsStayBounds)
{
    struct Case { int low, high; };
    const Case cases[] = {
        {0, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN},
        {INT_MAX - 1, INT_MAX}, {-5, INT_MAX}, {INT_MIN, 0},
    };
    CountingSource source;
    Random random = source.random();
    for (const Case &c : cases) {
        // Both ends are held in 64 bits because their sum and difference can leave the int range,
        // as INT_MAX - INT_MIN does.
        const std::int64_t min = std::min(c.low, c.high), max = std::max(c.low, c.high);
        const std::int64_t middle = (min + max) / 2;
        int below = 0, above = 0;
        for (int i = 0; i < 1000; ++i) {
            for (int n : drawNumbers(c.low, c.high, 4, random)) {
                ASSERT_GE(n, min) << c.low << " to " << c.high;
                ASSERT_LE(n, max) << c.low << " to " << c.high;
                below += n <= middle;
                above += n > middle;
            }
        }
        // The 4000 numbers should split into halves of about 2000 with a standard deviation near
        // 32, so 200 is a wide margin. Tiny spans are left out: with equal bounds every number is
        // at most middle, and the split is 4000 to 0.
        if (max - min > 1000) {
            EXPECT_NEAR(below, 2000, 200) << c.low << " to " << c.high;
            EXPECT_NEAR(above, 2000, 200) << c.low << " to " << c.high;
        }
    }
}

TEST(NumberLogic, TheUpperBoundItselfCanComeUp)
{
    // This seed steps to 0xFFFFFFFF, the top of the draw.
    Random top([] { return 1298181734u; });
    // (100000 * 0xFFFFFFFF) >> 32 is 99999, the last of 100000 values. drawNumbers reseeds by
    // itself, so no randomize() call comes first.
    EXPECT_EQ(drawNumbers(0, 99999, 1, top).front(), 99999);
    Random bottom([] { return 649090867u; }); // steps to 0
    EXPECT_EQ(drawNumbers(99999, 0, 1, bottom).front(), 0);
}

TEST(NumberLogic, OneReseedForAllNumbersOfATick)
{
    CountingSource source;
    Random random = source.random();
    drawNumbers(0, 100, 4, random);
    EXPECT_EQ(source.reseeds, 1);
}
