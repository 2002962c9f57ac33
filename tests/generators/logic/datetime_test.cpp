/*
 * Checks the random draws of a time, a date and both together, and the text they are shown as. The
 * single draws are counted into maps over many rounds, so that a missing bound or an extra value
 * shows up as a wrong key. The combined draw is repeated by hand from the same seed to fix the
 * order of its steps, then run against a simulated clock to test that its two parts are
 * independent. The format tests pass the separators in, apart from the lookups that take them from
 * a locale.
 */
#include "generators/DateTimeLogic.h"
#include "pageparts/Random.h"
#include "tests/support/ClockCounter.h"
#include "tests/support/FairPairs.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdint>
#include <map>

using namespace alearo;

namespace {

// Enough draws that a value with a chance of one in two, or one in three,
// cannot be missed by accident.
constexpr int Draws = 400;

// A predictable seed source that gives next, next + 1 and so on; CountingSource{5} starts at 5.
struct CountingSource
{
    std::uint32_t next = 0;
    std::uint32_t operator()() { return next++; }
};

// Tallies Draws results by value. A value that never came up has no key, so the size of the map is
// the number of distinct results.
std::map<QTime, int> timeCounts(QTime first, QTime second)
{
    Random rng{CountingSource{}};
    std::map<QTime, int> counts;
    for (int i = 0; i < Draws; ++i)
        ++counts[drawTime(rng, first, second)];
    return counts;
}

std::map<QDate, int> dateCounts(QDate first, QDate second)
{
    Random rng{CountingSource{}};
    std::map<QDate, int> counts;
    for (int i = 0; i < Draws; ++i)
        ++counts[drawDate(rng, first, second)];
    return counts;
}

} // namespace

TEST(DrawTime, BothBoundsComeUpInEitherOrder)
{
    const QTime noon(12, 0, 0);
    const QTime later(12, 0, 1);
    for (const auto &counts : {timeCounts(noon, later), timeCounts(later, noon)}) {
        ASSERT_EQ(counts.size(), 2u);
        // Two equally likely values average 200 of the 400 draws, so the floor of 100 leaves wide
        // room for chance.
        EXPECT_GT(counts.at(noon), Draws / 4);
        EXPECT_GT(counts.at(later), Draws / 4);
    }
}

TEST(DrawTime, EqualBoundsGiveThatSecond)
{
    const QTime t(7, 8, 9);
    EXPECT_EQ(timeCounts(t, t), (std::map<QTime, int>{{t, Draws}}));
}

TEST(DrawTime, StaysWithinTheDayAndDropsMilliseconds)
{
    // The keys found below have no milliseconds, so a draw that kept the 999 would miss them.
    const auto counts = timeCounts(QTime(23, 59, 58, 999), QTime(23, 59, 59, 999));
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_TRUE(counts.count(QTime(23, 59, 58)));
    EXPECT_TRUE(counts.count(QTime(23, 59, 59)));
}

TEST(DrawDate, BothDaysComeUpInEitherOrder)
{
    // Three days across a year's end. Each averages about 133 of 400 draws, against a floor of 66.
    const QDate first(2016, 12, 30);
    const QDate last(2017, 1, 1);
    for (const auto &counts : {dateCounts(first, last), dateCounts(last, first)}) {
        ASSERT_EQ(counts.size(), 3u);
        for (const auto &[day, n] : counts) {
            EXPECT_GE(day, first);
            EXPECT_LE(day, last);
            EXPECT_GT(n, Draws / 6);
        }
    }
}

TEST(DrawDate, EqualDaysAndInvalidBounds)
{
    const QDate day(1900, 1, 1);
    EXPECT_EQ(dateCounts(day, day), (std::map<QDate, int>{{day, Draws}}));

    Random rng{CountingSource{5}};
    EXPECT_FALSE(drawDate(rng, QDate(), day).isValid());
    EXPECT_FALSE(drawDate(rng, day, QDate()).isValid());
    // The source would have handed out 5, so a seed still at 0 shows it was not asked.
    EXPECT_EQ(rng.seed(), 0u) << "an invalid bound neither reseeds nor draws";
}

TEST(DrawDateTime, OneReseedThenTheDateAndTheTime)
{
    // The source hands out 5, then 6; drawing by hand from the one seed 5,
    // the day and then the second, must give the same results.
    Random rng{CountingSource{5}};
    const QDate d1(1900, 1, 1), d2(2016, 12, 31);
    const QTime t1(0, 0, 0), t2(23, 59, 59);
    const DrawnDateTime drawn = drawDateTime(rng, d1, d2, t1, t2);

    Random byHand;
    byHand.setSeed(5);
    // Julian day numbers are consecutive integers, so a span of dates becomes an integer range.
    // The upper end is excluded, hence the + 1; likewise 86400 lets the last second of the day,
    // 86399, come up.
    const auto day = byHand.range(static_cast<std::int32_t>(d1.toJulianDay()),
                                  static_cast<std::int32_t>(d2.toJulianDay()) + 1);
    const auto second = byHand.range(0, 86400);
    EXPECT_EQ(drawn.date, QDate::fromJulianDay(day));
    EXPECT_EQ(drawn.time, QTime(0, 0).addSecs(second));
    // Equal seeds at the end show that no further draw or reseed took place.
    EXPECT_EQ(rng.seed(), byHand.seed());
}

// Ticks 20 ms apart, reseeded from a clock: the day and the time of one tick
// are independent.
TEST(DrawDateTime, DateAndTimeAreIndependentWithAClockLikeCounter)
{
    ClockCounter clock;
    Random rng([&clock] { return clock(); });
    const QDate first(2003, 7, 14);
    const QTime noon(12, 0, 0);
    expectFairPairs(6, 36000, [&] {
        clock.wait();
        // Five days and five seconds past the start are included, so each part has six values,
        // turned into offsets 0 to 5 below.
        const DrawnDateTime drawn = drawDateTime(rng, first, first.addDays(5), noon, noon.addSecs(5));
        return std::pair{int(first.daysTo(drawn.date)), noon.secsTo(drawn.time)};
    });
}

TEST(DateTimeFormat, PatternsWithTheLocaleSeparators)
{
    EXPECT_EQ(formatDrawnDate(QDate(2003, 7, 14), QStringLiteral(".")).toStdString(), "2003.07.14");
    // The year is padded to four digits, the month and day to two.
    EXPECT_EQ(formatDrawnDate(QDate(987, 1, 2), QStringLiteral("/")).toStdString(), "0987/01/02");
    EXPECT_EQ(formatDrawnTime(QTime(9, 5, 7), QStringLiteral(":")).toStdString(), "09:05:07");
    EXPECT_TRUE(formatDrawnDate(QDate(), QStringLiteral("/")).isEmpty());

    EXPECT_EQ(dateSeparator(QLocale(QLocale::German, QLocale::Germany)).toStdString(), ".");
    EXPECT_EQ(dateSeparator(QLocale(QLocale::English, QLocale::UnitedStates)).toStdString(), "/");
    EXPECT_EQ(dateSeparator(QLocale::c()).toStdString(), "/") << "a format with month names falls back";
    EXPECT_EQ(timeSeparator(QLocale(QLocale::English, QLocale::UnitedStates)).toStdString(), ":");
}
