#include "generators/Random.h"
#include "generators/ShuffleLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

using namespace alearo;

namespace {

// A replayable stand-in for the high-resolution counter: a counter run
// through a mixing step. A bare counter would not do, because the generator
// steps consecutive seeds by a constant, so two draws from seeds n and n + 1
// land a fixed distance apart and the swaps of one shuffle would move in
// lockstep.
struct MixedCounter
{
    std::uint32_t next = 0;
    std::uint32_t operator()()
    {
        std::uint32_t x = next++;
        x ^= x >> 16;
        x *= 0x85EBCA6Bu;
        x ^= x >> 13;
        x *= 0xC2B2AE35u;
        x ^= x >> 16;
        return x;
    }
};

std::map<QStringList, int> orderCounts(const QStringList &lines, int shuffles)
{
    Random rng{MixedCounter{}};
    std::map<QStringList, int> counts;
    for (int i = 0; i < shuffles; ++i) {
        QStringList copy = lines;
        shuffleLines(copy, rng);
        ++counts[copy];
    }
    return counts;
}

} // namespace

TEST(ShuffleLines, EmptyAndSingleLineStay)
{
    Random rng{MixedCounter{}};
    QStringList none;
    shuffleLines(none, rng);
    EXPECT_TRUE(none.isEmpty());
    QStringList one{QStringLiteral("alone")};
    shuffleLines(one, rng);
    EXPECT_EQ(one, QStringList{QStringLiteral("alone")});
}

TEST(ShuffleLines, EveryOrderEquallyOften)
{
    const struct
    {
        QStringList lines;
        std::size_t orders;
    } cases[] = {
        {{QStringLiteral("1"), QStringLiteral("2")}, 2},
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 6},
    };
    constexpr int Shuffles = 60000;
    for (const auto &c : cases) {
        const auto counts = orderCounts(c.lines, Shuffles);
        ASSERT_EQ(counts.size(), c.orders);
        const double expected = double(Shuffles) / double(c.orders);
        for (const auto &[order, n] : counts) {
            // About five standard deviations either side.
            EXPECT_NEAR(n, expected, expected * 0.05) << order.join(QLatin1Char(' ')).toStdString();
            QStringList sorted = order;
            sorted.sort();
            EXPECT_EQ(sorted, c.lines);
        }
    }
}

TEST(ShuffleLines, LinesMoveWholeAndNoneIsLost)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(i % 3 == 0 ? QString() : QStringLiteral(" line %1 ").arg(i % 7));
    QStringList shuffled = lines;
    Random rng{MixedCounter{}};
    shuffleLines(shuffled, rng);
    EXPECT_NE(shuffled, lines);
    QStringList a = lines, b = shuffled;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
}
