/*
 * Checks the page that rolls a random date and time between two pickers each. A click on sBitBtn8
 * starts tmrDT, every tick writes new results to the labels and the 25th stops the timer. The
 * tests read the labels back through the pickers' display formats, so range checks also cover the
 * format. Bounds may be given in either order, and both ends must be reachable. Separators come
 * from the default locale, which has to be set before the page is built.
 */
#include "generators/DateTimePage.h"
#include "tests/support/PageHarness.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using alearo::DateTimePage;

namespace {

// The results read back with the pickers' own formats, so a label and its
// picker that disagree on the separator fail to parse.
QDate shownDate(const DateTimePage &p)
{
    // A caption that does not fit the format gives an invalid date, which the callers test for or
    // compare with a valid one.
    return QDate::fromString(p.lblDate->Caption(), p.date1->displayFormat());
}

QTime shownTime(const DateTimePage &p)
{
    return QTime::fromString(p.lblTime->Caption(), p.time1->displayFormat());
}

// Changes the default locale for one scope. It must be declared before the harness, so that the
// page is built under the new locale and destroyed before the locale goes back.
struct DefaultLocale
{
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // Goes back to the C locale, not to whatever was set before, so nesting two of these would not
    // restore the outer one.
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST(DateTimePage, StartsWithTheDefaultBoundsAndClearsItsResults)
{
    PageHarness<DateTimePage> h;
    DateTimePage &p = *h.page;
    // The labels get text first, so that clearResults has something to clear.
    p.lblDate->setCaption(QStringLiteral("1.1.2000"));
    p.lblTime->setCaption(QStringLiteral("12:00:00"));
    p.clearResults();
    EXPECT_EQ(p.date1->date(), QDate(1900, 1, 1));
    EXPECT_EQ(p.date2->date(), QDate(2016, 12, 31));
    EXPECT_EQ(p.time1->time(), QTime(0, 0, 0));
    EXPECT_EQ(p.time2->time(), QTime(23, 59, 59));
    EXPECT_EQ(p.GroupBox9->title(), " DATE ");
    EXPECT_EQ(p.GroupBox10->title(), " TIME ");
    EXPECT_TRUE(p.lblDate->text().isEmpty());
    EXPECT_TRUE(p.lblTime->text().isEmpty());
    EXPECT_FALSE(p.tmrDT->Enabled());
    EXPECT_EQ(p.tmrDT->Interval(), 20);
}

TEST(DateTimePage, EveryTickOfARollLiesWithinTheBoundsEitherWayRound)
{
    struct Case { QDate date1, date2; QTime time1, time2; };
    const Case cases[] = {
        {QDate(1900, 1, 1), QDate(2016, 12, 31), QTime(0, 0, 0), QTime(23, 59, 59)},
        {QDate(2016, 12, 31), QDate(1900, 1, 1), QTime(23, 59, 59), QTime(0, 0, 0)},
        {QDate(2003, 7, 20), QDate(2003, 7, 14), QTime(18, 30, 5), QTime(9, 15, 0)},
    };
    for (const Case &c : cases) {
        PageHarness<DateTimePage> h;
        DateTimePage &p = *h.page;
        p.date1->setDate(c.date1);
        p.date2->setDate(c.date2);
        p.time1->setTime(c.time1);
        p.time2->setTime(c.time2);
        // minmax returns references to the fields of c, which outlive this pass of the loop. It
        // gives the true low and high ends even for the reversed cases.
        const auto [lowDate, highDate] = std::minmax(c.date1, c.date2);
        const auto [lowTime, highTime] = std::minmax(c.time1, c.time2);
        QTest::mouseClick(p.sBitBtn8, Qt::LeftButton);
        EXPECT_TRUE(p.tmrDT->Enabled());
        for (int tick = 1; tick <= 25; ++tick) {
            p.tmrDT->fire();
            const QDate date = shownDate(p);
            const QTime time = shownTime(p);
            // Validity is asserted first because range checks on a date that failed to parse would
            // say nothing useful.
            ASSERT_TRUE(date.isValid()) << p.lblDate->Caption().toStdString();
            ASSERT_TRUE(time.isValid()) << p.lblTime->Caption().toStdString();
            EXPECT_GE(date, lowDate);
            EXPECT_LE(date, highDate);
            EXPECT_GE(time, lowTime);
            EXPECT_LE(time, highTime);
            // The timer must still run after tick 24 and be stopped after tick 25.
            EXPECT_EQ(p.tmrDT->Enabled(), tick < 25) << "tick " << tick;
        }
        EXPECT_EQ(p.tmrDT->Tag, 25);
    }
}

TEST(DateTimePage, EqualBoundsGiveThatDateAndTime)
{
    PageHarness<DateTimePage> h;
    DateTimePage &p = *h.page;
    p.date1->setDate(QDate(2003, 7, 14));
    p.date2->setDate(QDate(2003, 7, 14));
    p.time1->setTime(QTime(12, 34, 56));
    p.time2->setTime(QTime(12, 34, 56));
    p.sBitBtn8Click();
    for (int tick = 0; tick < 25; ++tick) {
        p.tmrDT->fire();
        ASSERT_EQ(shownDate(p), QDate(2003, 7, 14));
        ASSERT_EQ(shownTime(p), QTime(12, 34, 56));
    }
}

// Guards against a draw that leaves out the upper bound or favours one end, with the bounds given
// in both orders.
TEST(DateTimePage, TheLaterSecondComesUpAsOftenAsTheEarlier)
{
    for (const bool reversed : {false, true}) {
        PageHarness<DateTimePage> h;
        DateTimePage &p = *h.page;
        p.time1->setTime(reversed ? QTime(12, 0, 1) : QTime(12, 0, 0));
        p.time2->setTime(reversed ? QTime(12, 0, 0) : QTime(12, 0, 1));
        std::map<QTime, int> seen;
        // Eight rolls of 25 ticks give 200 draws, so an even draw brings each second up about 100
        // times. Asking for more than 50 leaves wide room for chance, so a fair draw practically
        // never fails.
        for (int roll = 0; roll < 8; ++roll) {
            p.sBitBtn8Click();
            for (int tick = 0; tick < 25; ++tick) {
                p.tmrDT->fire();
                ++seen[shownTime(p)];
            }
        }
        // Exactly two keys means that both seconds came up and that nothing outside the bounds
        // did.
        ASSERT_EQ(seen.size(), 2u) << "reversed " << reversed;
        EXPECT_GT(seen[QTime(12, 0, 0)], 50);
        EXPECT_GT(seen[QTime(12, 0, 1)], 50);
    }
}

TEST(DateTimePage, ResultsAndPickersUseTheLocaleSeparators)
{
    struct Case { QLocale locale; const char *date, *time; };
    // Only the separators follow the locale: the date stays year, month, day with two-digit parts,
    // and the time keeps its order. Danish differs from German just in the time, so the two
    // separators are seen to be independent.
    const Case cases[] = {
        {QLocale(QLocale::German), "2003.07.14", "08:05:09"},
        {QLocale(QLocale::Danish), "2003.07.14", "08.05.09"},
        {QLocale(QLocale::Dutch), "2003-07-14", "08:05:09"},
    };
    for (const Case &c : cases) {
        DefaultLocale locale(c.locale);
        PageHarness<DateTimePage> h;
        DateTimePage &p = *h.page;
        // Equal bounds fix the result, and the one-digit month, hour, minute and second show the
        // zero padding.
        p.date1->setDate(QDate(2003, 7, 14));
        p.date2->setDate(QDate(2003, 7, 14));
        p.time1->setTime(QTime(8, 5, 9));
        p.time2->setTime(QTime(8, 5, 9));
        p.sBitBtn8Click();
        h.tick(p.tmrDT, 25);
        const std::string name = c.locale.name().toStdString();
        EXPECT_EQ(p.lblDate->Caption(), c.date) << name;
        EXPECT_EQ(p.lblTime->Caption(), c.time) << name;
        EXPECT_EQ(p.date1->text(), c.date) << name;
        EXPECT_EQ(p.time2->text(), c.time) << name;
    }
}
