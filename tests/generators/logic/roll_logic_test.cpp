// The draws of the Card, Coin, Dice and Number pages on plain values.

#include "generators/CardLogic.h"
#include "generators/CoinLogic.h"
#include "generators/DiceLogic.h"
#include "generators/NumberLogic.h"

#include <gtest/gtest.h>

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
        return Random([this] {
            ++reseeds;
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
        const QVector<int> five = dealTick(deck, 5, false, random);
        repeated = repeated || std::set<int>(five.begin(), five.end()).size() < 5;
        const int one = dealTick(deck, 1, true, random).front();
        ASSERT_GE(one, 1);
        ASSERT_LE(one, 52);
        singles.insert(one);
    }
    EXPECT_EQ(deck, freshDeck());
    EXPECT_TRUE(repeated) << "ticks before the last draw with repetition";
    EXPECT_EQ(singles.size(), 52u);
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

TEST(DiceLogic, ReseedsBeforeTheFirstAndTheSecondHalf)
{
    // With a constant seed every reseed restarts the sequence, which shows
    // where the reseeds fall: R a; R b for two dice, R a b; R c d for four.
    Random constant([] { return 123456789u; });
    const QVector<int> two = throwDice(2, constant);
    EXPECT_EQ(two[0], two[1]);
    const QVector<int> three = throwDice(3, constant);
    EXPECT_EQ(three[0], three[2]);
    const QVector<int> four = throwDice(4, constant);
    EXPECT_EQ(four[0], four[2]);
    EXPECT_EQ(four[1], four[3]);

    CountingSource source;
    Random random = source.random();
    std::set<int> faces;
    for (int count = 1; count <= 4; ++count) {
        source.reseeds = 0;
        for (int i = 0; i < 300; ++i)
            for (int face : throwDice(count, random))
                faces.insert(face);
        EXPECT_EQ(source.reseeds, count == 1 ? 300 : 600) << count;
    }
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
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
        if (c.max - c.min < 10) {
            EXPECT_EQ(int(seen.size()), c.max - c.min + 1) << c.low << " to " << c.high;
        }
    }
}

TEST(NumberLogic, TheUpperBoundItselfCanComeUp)
{
    // This seed steps to 0xFFFFFFFF, the top of the draw.
    Random top([] { return 1298181734u; });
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
