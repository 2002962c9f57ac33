/*
 * Checks that a shuffle keeps every line and favours no order. The fairness test counts how often
 * each order comes up over many shuffles, with seeds taken from a simulated clock; the others
 * shuffle once and compare the contents.
 */
#include "pageparts/Random.h"
#include "generators/ShuffleLogic.h"
#include "tests/support/ClockCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

using namespace alearo;

namespace {

std::map<QStringList, int> orderCounts(const QStringList &lines, int shuffles)
{
    // One shuffle a click, reseeded from a clock.
    ClockCounter clock;
    Random rng([&clock] { return clock(); });
    std::map<QStringList, int> counts;
    for (int i = 0; i < shuffles; ++i) {
        clock.wait(ClockCounter::kTick * 10);
        // Every shuffle starts from the original order. Shuffling the previous result again would
        // blend the rounds and could hide a bias.
        QStringList copy = lines;
        shuffleLines(copy, rng);
        ++counts[copy];
    }
    return counts;
}

} // namespace

TEST(ShuffleLines, EmptyAndSingleLineStay)
{
    ClockCounter clock;
    Random rng([&clock] { return clock(); });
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
        // Two lines have 2 orders and three have 3 * 2 = 6, and all must turn up. With 60000
        // shuffles that is 30000 or 10000 for each.
        ASSERT_EQ(counts.size(), c.orders);
        const double expected = double(Shuffles) / double(c.orders);
        for (const auto &[order, n] : counts) {
            // About five standard deviations either side.
            EXPECT_NEAR(n, expected, expected * 0.05) << order.join(QLatin1Char(' ')).toStdString();
            QStringList sorted = order;
            sorted.sort();
            // The lines in the table are written in sorted order, so they can be compared
            // directly.
            EXPECT_EQ(sorted, c.lines);
        }
    }
}

TEST(ShuffleLines, LinesMoveWholeAndNoneIsLost)
{
    QStringList lines;
    // Every third line is empty and the rest repeat a few texts with outer spaces, so trimming,
    // dropping or merging lines would show.
    for (int i = 0; i < 200; ++i)
        lines.append(i % 3 == 0 ? QString() : QStringLiteral(" line %1 ").arg(i % 7));
    QStringList shuffled = lines;
    ClockCounter clock;
    Random rng([&clock] { return clock(); });
    shuffleLines(shuffled, rng);
    EXPECT_NE(shuffled, lines);
    QStringList a = lines, b = shuffled;
    // Sorting both sides removes the order but keeps duplicates, so a line lost or doubled still
    // makes them differ.
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
}
