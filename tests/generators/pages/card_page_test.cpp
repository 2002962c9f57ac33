/*
 * Steps the card page through rolls by driving its timer tick by tick, so no test waits for real
 * time. A click on BitBtn4 fills lstCard with 52 cards and starts tmrCard; the 25th tick stops it.
 * Picture tags carry the dealt card numbers, and after a deal of several cards lstCard holds the
 * ones left over. The tests check both against each other, along with a restart and a change of
 * count in the middle of a roll.
 */
#include "generators/CardPage.h"
#include "tests/support/PageHarness.h"

#include <QTest>

#include <gtest/gtest.h>

#include <set>

using alearo::CardPage;

namespace {
QVector<int> tags(const QVector<vcl::TImage *> &pictures)
{
    QVector<int> out;
    for (const vcl::TImage *picture : pictures)
        out << picture->Tag;
    return out;
}

// Holds for two or more cards: a one-card deal leaves all 52 in lstCard, so count 1 would fail
// here.
void expectLastDeal(const CardPage &page, int count)
{
    const QVector<int> cards = tags(page.pictures(count));
    // A set drops repeats, so its size equals count only if every dealt tag differs. Five cards
    // must leave 47.
    EXPECT_EQ(std::set<int>(cards.begin(), cards.end()).size(), std::size_t(count));
    EXPECT_EQ(page.lstCard.size(), 52 - count);
    for (int i = 1; i < page.lstCard.size(); ++i)
        EXPECT_LT(page.lstCard[i - 1].toInt(), page.lstCard[i].toInt());
}
} // namespace

TEST(CardPage, StartsWithFiveCardsAndTheStartTags)
{
    PageHarness<CardPage> h;
    EXPECT_EQ(h.page->cmbCard->currentIndex(), 4);
    EXPECT_EQ(h.page->cmbCard->count(), 5);
    EXPECT_EQ(tags(h.page->pictures(4)), (QVector<int>{1, 14, 27, 40}));
    EXPECT_EQ(tags(h.page->pictures(5)), (QVector<int>{10, 11, 12, 13, 1}));
    // One sheet for each count from one to five gives 1 + 2 + 3 + 4 + 5 = 15 pictures.
    EXPECT_EQ(h.page->allPictures().size(), 15);
    EXPECT_EQ(h.page->allPictures().front()->objectName(), "imgC1");
    EXPECT_EQ(h.page->allPictures().back()->objectName(), "imgC5E");
    EXPECT_TRUE(h.page->lstCard.isEmpty());
    EXPECT_FALSE(h.page->tmrCard->Enabled());
    EXPECT_EQ(h.page->tmrCard->Interval(), 20);
}

TEST(CardPage, AFullRollPaintsEveryTickAndEndsWithoutRepeats)
{
    PageHarness<CardPage> h;
    QTest::mouseClick(h.page->BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(h.page->tmrCard->Enabled());
    EXPECT_EQ(h.page->lstCard.size(), 52);
    h.tick(h.page->tmrCard, 24);
    EXPECT_TRUE(h.page->tmrCard->Enabled());
    EXPECT_EQ(h.page->lstCard.size(), 52) << "ticks before the last leave the deck full";
    h.tick(h.page->tmrCard, 1);
    EXPECT_FALSE(h.page->tmrCard->Enabled());
    EXPECT_EQ(h.page->tmrCard->Tag, 25);
    expectLastDeal(*h.page, 5);
    // Tags count from 1 and the image list from 0, so card 52 is image 51.
    for (vcl::TImage *picture : h.page->pictures(5))
        EXPECT_EQ(picture->picture(), h.page->ilCard.draw(picture->Tag - 1));
}

TEST(CardPage, ASecondClickRestartsTheCountWithAFullDeck)
{
    PageHarness<CardPage> h;
    h.page->BitBtn4Click();
    h.tick(h.page->tmrCard, 24);
    // The second click comes one tick before the end. Had the count not gone back to 0, the next
    // tick would finish the roll.
    h.page->BitBtn4Click();
    EXPECT_EQ(h.page->tmrCard->Tag, 0);
    EXPECT_EQ(h.page->lstCard.size(), 52);
    h.tick(h.page->tmrCard, 24);
    EXPECT_TRUE(h.page->tmrCard->Enabled());
    h.tick(h.page->tmrCard, 1);
    EXPECT_FALSE(h.page->tmrCard->Enabled());
    expectLastDeal(*h.page, 5);
}

TEST(CardPage, ACountChangedDuringARollDealsTheNewCount)
{
    PageHarness<CardPage> h;
    h.page->BitBtn4Click();
    h.tick(h.page->tmrCard, 10);
    // These tags come from the first 10 ticks with five cards. Index 1 then selects two cards, and
    // the remaining 15 ticks must leave the five-card sheet untouched.
    const QVector<int> leftBehind = tags(h.page->pictures(5));
    h.page->cmbCard->setCurrentIndex(1);
    EXPECT_EQ(h.page->pcCard->ActivePage(), h.page->shtC[1]);
    h.tick(h.page->tmrCard, 15);
    EXPECT_FALSE(h.page->tmrCard->Enabled());
    EXPECT_EQ(tags(h.page->pictures(5)), leftBehind);
    expectLastDeal(*h.page, 2);
}

TEST(CardPage, OneCardKeepsTheDeckWhole)
{
    PageHarness<CardPage> h;
    h.page->cmbCard->setCurrentIndex(0);
    h.page->BitBtn4Click();
    h.tick(h.page->tmrCard, 25);
    EXPECT_EQ(h.page->lstCard.size(), 52);
    EXPECT_GE(h.page->pictures(1)[0]->Tag, 1);
    EXPECT_LE(h.page->pictures(1)[0]->Tag, 52);
}
