/*
 * Checks the page that shuffles the lines of a text edit when mlin is clicked. A list with fewer
 * than two lines must come through unchanged, and a longer one must keep exactly its lines, blank
 * and repeated ones included. As the order is random, the tests compare sorted copies and count
 * how many different orders turn up.
 */
#include "generators/ListPage.h"
#include "tests/support/PageHarness.h"

#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace alearo;

namespace {

using Harness = PageHarness<ListPage>;

// Takes its own copy, so the caller's order survives. Equal sorted lists hold the same lines the
// same number of times.
QStringList sorted(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

TEST(ListPage, TooShortAListStaysAsItIs)
{
    for (const QString &text : {QString(), QStringLiteral("only line"), QStringLiteral("  \n")}) {
        SCOPED_TRACE(text.toStdString());
        Harness h;
        h.page->mList->setPlainText(text);
        QTest::mouseClick(h.page->mlin, Qt::LeftButton);
        EXPECT_EQ(h.page->mList->toPlainText(), text);
        EXPECT_TRUE(h.page->mList->updatesEnabled());
    }
}

TEST(ListPage, AShuffleKeepsEveryLineAndMovesBlankOnesToo)
{
    Harness h;
    ListPage &p = *h.page;
    // Repeats, blank lines and an empty last line are entries like the rest.
    p.mList->setPlainText(QStringLiteral("a\n\n  b  \na\n\t\nc\n\n"));
    const QStringList lines = p.mList->Lines();
    // The last newline ends the seventh line and does not open an eighth.
    ASSERT_EQ(lines.size(), 7);
    // The tab line occurs once, so its index can be followed. Two pairs of equal lines leave 5040
    // / 4 = 1260 distinct orders, so 40 fair shuffles pass both limits with ease.
    QSet<qsizetype> blankPlaces;
    QSet<QString> orders;
    for (int click = 0; click < 40; ++click) {
        QTest::mouseClick(p.mlin, Qt::LeftButton);
        const QStringList now = p.mList->Lines();
        ASSERT_EQ(sorted(now), sorted(lines));
        blankPlaces.insert(now.indexOf(QStringLiteral("\t")));
        orders.insert(now.join(u'|'));
    }
    EXPECT_GT(blankPlaces.size(), 3);
    EXPECT_GT(orders.size(), 20);
    EXPECT_TRUE(p.mList->updatesEnabled());
}

TEST(ListPage, StartsEmptyWithItsOwnLoadButtons)
{
    Harness h;
    EXPECT_TRUE(h.page->mList->toPlainText().isEmpty());
    EXPECT_EQ(h.page->mList->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(h.page->LTXT->Hint(), "Load from Text File");
    EXPECT_EQ(h.page->LCLP->Hint(), "Paste from Clipboard");
    EXPECT_FALSE(h.page->LAREL->isChecked());
    EXPECT_EQ(h.page->mlin->text(), "RANDOMIZE");
}
