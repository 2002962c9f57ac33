/*
 * Checks the coin, dice and number pages, which share one pattern: a click starts a timer, ticks
 * show passing results and the 25th tick stops it. The coin page also keeps totals, which change
 * only at the last tick of a toss. The dice page must follow a new count in mid-roll, and the
 * number page must follow new bounds. Outcomes are random, so the tests check sums and ranges, or
 * narrow the bounds until one value remains.
 */
#include "generators/CoinLogic.h"
#include "generators/CoinPage.h"
#include "generators/DicePage.h"
#include "generators/NumberPage.h"
#include "tests/support/PageHarness.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace alearo;

TEST(CoinPage, ATossIsCountedOnceAtItsLastTick)
{
    PageHarness<CoinPage> h;
    CoinPage &p = *h.page;
    EXPECT_EQ(p.lblCoin->Caption(), "HEAD");
    EXPECT_EQ(p.ctHead->Caption(), "0");
    EXPECT_EQ(p.ctTail->Caption(), "0");

    QTest::mouseClick(p.BitBtn1, Qt::LeftButton);
    h.tick(p.tmrCoin, 12);
    EXPECT_EQ(p.lblCoin->Caption(), "????");
    p.BitBtn1Click(); // a second click restarts the count; still one toss
    // The 12 ticks before the second click no longer count, so 24 more still leave the toss one
    // tick short.
    h.tick(p.tmrCoin, 24);
    EXPECT_TRUE(p.tmrCoin->Enabled());
    // HelpContext holds each total as a number. The sum is compared because either side may win
    // the toss.
    EXPECT_EQ(p.ctHead->HelpContext + p.ctTail->HelpContext, 0);
    h.tick(p.tmrCoin, 1);
    EXPECT_FALSE(p.tmrCoin->Enabled());
    EXPECT_EQ(p.ctHead->HelpContext + p.ctTail->HelpContext, 1);
    const int face = p.lblCoin->Tag;
    EXPECT_EQ(p.lblCoin->Caption(), face == Head ? "HEAD" : "TAIL");
    // The tag is one above the index of the face's image.
    EXPECT_EQ(p.imgCoin->picture(), p.ilCoin.draw(face - 1));
    EXPECT_EQ((face == Head ? p.ctHead : p.ctTail)->Caption(), "1");
}

TEST(CoinPage, ResetDuringATossShowsZerosThenCountsTheToss)
{
    PageHarness<CoinPage> h;
    CoinPage &p = *h.page;
    for (int toss = 0; toss < 3; ++toss) {
        p.BitBtn1Click();
        h.tick(p.tmrCoin, 25);
    }
    EXPECT_EQ(p.ctHead->HelpContext + p.ctTail->HelpContext, 3);
    p.BitBtn1Click();
    h.tick(p.tmrCoin, 5);
    // The reset clears the three finished tosses but leaves the timer running. With 5 ticks done,
    // 20 more end the fourth toss, which is then the only one counted.
    QTest::mouseClick(p.Button1, Qt::LeftButton);
    EXPECT_EQ(p.ctHead->Caption(), "0");
    EXPECT_EQ(p.ctTail->Caption(), "0");
    EXPECT_EQ(p.lblCoin->Caption(), "????");
    h.tick(p.tmrCoin, 20);
    EXPECT_EQ(p.ctHead->HelpContext + p.ctTail->HelpContext, 1);
    EXPECT_EQ(p.ctHead->Caption().toInt() + p.ctTail->Caption().toInt(), 1);
}

TEST(DicePage, StartsWithTwoDiceAndThrowsTheChosenCount)
{
    PageHarness<DicePage> h;
    DicePage &p = *h.page;
    EXPECT_EQ(p.cmbDice->currentIndex(), 1);
    EXPECT_EQ(p.cmbDice->itemText(3), "4 Dices");
    // Before any throw, the dice on each sheet show 1, 2, 3 and so on from the left of the list.
    for (int count = 1; count <= 4; ++count)
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(p.pictures(count)[i]->Tag, i + 1);

    p.BitBtn3Click();
    h.tick(p.tmrDice, 10);
    const int leftBehind = p.pictures(2)[0]->Tag;
    // Index 3 selects four dice after 10 ticks. The other 15 ticks go to the new sheet, so the
    // first die of the old one keeps its value.
    p.cmbDice->setCurrentIndex(3);
    EXPECT_EQ(p.pcDice->ActivePage(), p.shtD[3]);
    h.tick(p.tmrDice, 15);
    EXPECT_FALSE(p.tmrDice->Enabled());
    EXPECT_EQ(p.pictures(2)[0]->Tag, leftBehind);
    for (vcl::TImage *die : p.pictures(4)) {
        EXPECT_GE(die->Tag, 1);
        EXPECT_LE(die->Tag, 6);
        // The fuchsia ground is keyed out; the die itself is opaque.
        EXPECT_EQ(qAlpha(die->picture().pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(die->picture().pixel(49, 51)), 255);
    }
}

TEST(NumberPage, DrawsBetweenTheBoundsEitherWayRound)
{
    PageHarness<NumberPage> h;
    NumberPage &p = *h.page;
    EXPECT_EQ(p.results(1)[0]->Caption(), "5");
    EXPECT_EQ(p.results(4)[3]->Caption(), "16");
    EXPECT_EQ(p.NMin->Value(), 0);
    EXPECT_EQ(p.NMax->Value(), 99999);

    p.cmbNumber->setCurrentIndex(3);
    // The minimum is above the maximum here, and each tick must still draw from 5 to 10.
    p.NMin->setValue(10);
    p.NMax->setValue(5);
    p.BitBtn2Click();
    for (int tick = 0; tick < 25; ++tick) {
        p.tmrNumber->fire();
        for (vcl::TLabel *label : p.results(4)) {
            const int n = label->Caption().toInt();
            ASSERT_GE(n, 5);
            ASSERT_LE(n, 10);
        }
    }
    EXPECT_FALSE(p.tmrNumber->Enabled());

    // Equal bounds leave a single possible value, so the result can be checked exactly.
    p.NMin->setValue(7);
    p.NMax->setValue(7);
    p.BitBtn2Click();
    h.tick(p.tmrNumber, 25);
    for (vcl::TLabel *label : p.results(4))
        EXPECT_EQ(label->Caption(), "7");
}

TEST(NumberPage, BoundsChangedDuringARollCountFromTheNextTick)
{
    PageHarness<NumberPage> h;
    NumberPage &p = *h.page;
    p.BitBtn2Click();
    h.tick(p.tmrNumber, 3);
    // Both bounds become 42 after three ticks. The fourth must already show 42, which proves that
    // the bounds are read at each tick and not just at the click.
    p.NMin->setValue(42);
    p.NMax->setValue(42);
    h.tick(p.tmrNumber, 1);
    EXPECT_EQ(p.results(1)[0]->Caption(), "42");
}
