/*
 * Tests the word page's roll, which draws one to five lines from the memo over 25 ticks and shows
 * them on labels. The helpers gather captions and play a whole roll through PageHarness's tick.
 * cmbWord selects the count, with index 0 meaning one word. Every tick draws words, but just the
 * last one takes lines out, from LWord in any case and from the memo when chkRCW is ticked.
 */
#include "generators/WordPage.h"
#include "tests/support/PageHarness.h"

#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace alearo;

namespace {

using Harness = PageHarness<WordPage>;

QStringList captions(const QVector<vcl::TLabel *> &labels)
{
    QStringList out;
    for (const vcl::TLabel *label : labels)
        out << label->Caption();
    return out;
}

// Goes through the sheets for 1 to 5 words, hidden ones included: 1 + 2 + 3 + 4 + 5 = 15 labels.
QStringList allCaptions(const WordPage &page)
{
    QStringList out;
    for (int count = 1; count <= 5; ++count)
        out << captions(page.results(count));
    return out;
}

// Takes its list by value, so the caller's order is left as it was.
QStringList sorted(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Leaves the timer stopped if the memo has enough lines, as the 25th tick ends the roll.
void roll(Harness &h)
{
    QTest::mouseClick(h.page->BitBtn5, Qt::LeftButton);
    h.tick(h.page->tmrWord, 25);
}

} // namespace

TEST(WordPage, StartsWithOneWordAndFifteenDashes)
{
    Harness h;
    WordPage &p = *h.page;
    EXPECT_EQ(p.cmbWord->count(), 5);
    EXPECT_EQ(p.cmbWord->itemText(4), "5 Words");
    EXPECT_EQ(p.cmbWord->currentIndex(), 0);
    ASSERT_EQ(p.shtW.size(), 5);
    EXPECT_EQ(p.shtW[1]->Caption(), "2 Words");
    EXPECT_EQ(p.shtW[4]->objectName(), "shtW5");
    EXPECT_EQ(allCaptions(p), QStringList(15, QStringLiteral("-")));
    EXPECT_EQ(p.results(5).back()->objectName(), "lblW5E");
    EXPECT_EQ(p.wTXT->Hint(), "Load from Text File");
    EXPECT_EQ(p.wCLIP->Hint(), "Paste from Clipboard");
    EXPECT_FALSE(p.WAREL->isChecked());
    EXPECT_FALSE(p.chkRCW->isChecked());
    EXPECT_FALSE(p.tmrWord->Enabled());
    EXPECT_EQ(p.tmrWord->Interval(), 20);
}

TEST(WordPage, AListOfExactlyNLinesShowsThemAllAndCanBeEmptied)
{
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE(count);
        Harness h;
        WordPage &p = *h.page;
        p.cmbWord->setCurrentIndex(count - 1);
        p.chkRCW->setChecked(true);
        // A blank line is an entry like any other.
        QStringList lines{QString()};
        for (int i = 1; i < count; ++i)
            lines << QStringLiteral("line %1").arg(i);
        // The final break opens no further line, but a count of 1 needs it: "\n" is a list with
        // one blank entry, while an empty text has no lines and could not be rolled.
        p.lstWord->setPlainText(lines.join(u'\n') + u'\n');
        ASSERT_EQ(p.lstWord->Lines(), lines);

        QTest::mouseClick(p.BitBtn5, Qt::LeftButton);
        h.tick(p.tmrWord, 24);
        EXPECT_EQ(p.lstWord->Lines(), lines) << "only the final tick takes lines out";
        // Until the last tick LWord still holds the complete list, so words drawn along the way do
        // not use it up.
        EXPECT_EQ(p.LWord.size(), count);
        h.tick(p.tmrWord, 1);
        EXPECT_FALSE(p.tmrWord->Enabled());
        // The draw's order is random, but with as many lines as labels each line has to turn up
        // exactly once.
        EXPECT_EQ(sorted(captions(p.results(count))), sorted(lines));
        EXPECT_TRUE(p.LWord.isEmpty());
        EXPECT_TRUE(p.lstWord->toPlainText().isEmpty());

        // The memo is empty now. Another roll has to give up at its first tick and leave the last
        // result on the labels.
        const QStringList shown = allCaptions(p);
        QTest::mouseClick(p.BitBtn5, Qt::LeftButton);
        h.tick(p.tmrWord, 1);
        EXPECT_FALSE(p.tmrWord->Enabled()) << "too few lines stop the roll at its first tick";
        EXPECT_EQ(allCaptions(p), shown);
        EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());
    }
}

TEST(WordPage, TooFewLinesChangeNothing)
{
    Harness h;
    WordPage &p = *h.page;
    // Index 2 asks for three words, one more than the memo has.
    p.cmbWord->setCurrentIndex(2);
    p.lstWord->setPlainText(QStringLiteral("one\ntwo"));
    QTest::mouseClick(p.BitBtn5, Qt::LeftButton);
    h.tick(p.tmrWord, 1);
    EXPECT_FALSE(p.tmrWord->Enabled());
    // The tick that finds too few lines does not count as a step of the roll.
    EXPECT_EQ(p.tmrWord->Tag, 0);
    EXPECT_EQ(allCaptions(p), QStringList(15, QStringLiteral("-")));
    EXPECT_EQ(p.lstWord->toPlainText(), "one\ntwo");
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());
}

TEST(WordPage, ChangingTheCountResetsEveryLabelAndShowsItsSheet)
{
    Harness h;
    WordPage &p = *h.page;
    // Labels of hidden sheets keep what they showed until the count changes.
    for (int count = 1; count <= 5; ++count) {
        // Marks all fifteen labels, since the roll below writes to the one label of the current
        // count and the marks on the others must survive until the count changes.
        for (vcl::TLabel *label : p.results(count))
            label->setCaption(QStringLiteral("earlier"));
    }
    p.lstWord->setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf"));
    roll(h);
    // Makes sure the roll did write its label before the reset is tested.
    ASSERT_NE(captions(p.results(1)), QStringList{"earlier"});
    p.cmbWord->setCurrentIndex(1);
    EXPECT_EQ(allCaptions(p), QStringList(15, QStringLiteral("-")));
    EXPECT_EQ(p.pcWord->ActivePage(), p.shtW[1]);
}

TEST(WordPage, TheMemoChangesOnlyWhenAskedAndLosesExactlyTheShownLines)
{
    const QString text = QStringLiteral("red\ngreen\nblue\ncyan\nmagenta\nyellow\nblack\nwhite\n");
    for (int count = 1; count <= 5; ++count) {
        SCOPED_TRACE(count);
        Harness h;
        WordPage &p = *h.page;
        p.cmbWord->setCurrentIndex(count - 1);
        p.lstWord->setPlainText(text);
        const QStringList lines = p.lstWord->Lines();

        roll(h);
        EXPECT_EQ(p.lstWord->toPlainText(), text);
        QStringList shown = captions(p.results(count));
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), count) << "the final words differ";
        // With a count of 3, eight lines leave five in LWord, although the memo keeps all eight
        // because the box is not ticked.
        EXPECT_EQ(p.LWord.size(), lines.size() - count);

        p.chkRCW->setChecked(true);
        roll(h);
        shown = captions(p.results(count));
        // The second roll starts from the full memo again, not from the shortened LWord. The lines
        // are all different, so removing one match per shown word gives the exact remainder.
        QStringList expected = lines;
        for (const QString &word : shown)
            expected.removeOne(word);
        EXPECT_EQ(p.lstWord->Lines(), expected);
        EXPECT_EQ(p.LWord, expected);
        EXPECT_TRUE(p.lstWord->updatesEnabled());
    }
}

TEST(WordPage, ACountChangedDuringARollDrawsTheNewCount)
{
    Harness h;
    WordPage &p = *h.page;
    p.lstWord->setPlainText(QStringLiteral("a\nb\nc\nd"));
    p.chkRCW->setChecked(true);
    QTest::mouseClick(p.BitBtn5, Qt::LeftButton);
    h.tick(p.tmrWord, 10);
    p.cmbWord->setCurrentIndex(2);
    // 10 ticks at one word and 15 at three add up to 25: changing the count does not restart the
    // roll. The last draw takes three of the four lines, which leaves one.
    h.tick(p.tmrWord, 15);
    EXPECT_FALSE(p.tmrWord->Enabled());
    // The one-word label showed words during the first ten ticks, so a dash here means the change
    // of count reset it.
    EXPECT_EQ(captions(p.results(1)), QStringList{"-"});
    EXPECT_EQ(p.lstWord->Lines().size(), 1);
    EXPECT_FALSE(captions(p.results(3)).contains(p.lstWord->Lines().front()));
}
