/*
 * Checks the password page, where a click on rndPassword reads the length and the four class boxes
 * and writes the result to the read-only gPass. The ticked classes split the length as evenly as
 * possible. With no box ticked, the user gets a message and the old password stays. The draw must
 * leave the harness's shared generator and its system counter untouched, and BitBtn6 copies
 * exactly what is shown.
 */
#include "generators/PasswordPage.h"
#include "tests/support/PageHarness.h"
#include "tests/support/PasswordClassCounts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

using alearo::PasswordPage;

namespace {

// The flags come in the same order as the fields of Case and of its counts: number, lower, upper,
// special.
void tick(PasswordPage &p, bool number, bool lower, bool upper, bool special)
{
    p.pwdNum->setChecked(number);
    p.pwdLower->setChecked(lower);
    p.pwdUpper->setChecked(upper);
    p.pwdSPC->setChecked(special);
}

} // namespace

TEST(PasswordPage, StartsWithLengthEightAndEveryClassTicked)
{
    PageHarness<PasswordPage> h;
    PasswordPage &p = *h.page;
    EXPECT_EQ(p.pwdLength->Value(), 8);
    EXPECT_EQ(p.pwdLength->MinValue(), 4);
    EXPECT_EQ(p.pwdLength->MaxValue(), 100);
    for (vcl::TCheckBox *box : {p.pwdNum, p.pwdLower, p.pwdUpper, p.pwdSPC})
        EXPECT_TRUE(box->isChecked());
    // Doubled, so the check box shows the "&" instead of taking it as a mnemonic.
    EXPECT_EQ(p.pwdSPC->text(), "Special Characters ( ~!@#$%^&&*() ... )");
    EXPECT_TRUE(p.gPass->text().isEmpty());
    EXPECT_TRUE(p.gPass->isReadOnly());
    // Digits and both letter cases make 10 + 26 + 26 = 62, so the special characters start at
    // index 62 and fill the last 32 places.
    ASSERT_EQ(p.lstPWD.size(), 94);
    EXPECT_EQ(p.lstPWD[0], "0");
    EXPECT_EQ(p.lstPWD[62], "~");
    EXPECT_EQ(p.lstPWD[93], "/");
}

TEST(PasswordPage, TickedClassesShareTheLength)
{
    struct Case { int length; bool number, lower, upper, special; PasswordClassCounts counts; };
    // What is left after an even split goes one each to the first ticked classes. Length 10 over
    // four classes is 2 each with 2 over, so 3, 3, 2, 2; length 7 over lower and special gives 4
    // and 3.
    const Case cases[] = {
        {8, true, true, true, true, {2, 2, 2, 2}},
        {4, true, true, true, true, {1, 1, 1, 1}},
        {10, true, true, true, true, {3, 3, 2, 2}},
        {7, false, true, false, true, {0, 4, 0, 3}},
        {100, false, false, true, false, {0, 0, 100, 0}},
    };
    for (const Case &c : cases) {
        PageHarness<PasswordPage> h;
        PasswordPage &p = *h.page;
        p.pwdLength->setValue(c.length);
        tick(p, c.number, c.lower, c.upper, c.special);
        // Both values are noted before the click, as a draw from the shared generator would move
        // the seed and a reseed would move the counter.
        const std::uint32_t seed = h.random.seed();
        const std::uint64_t counter = h.services.systemInfoFake.counter;
        QTest::mouseClick(p.rndPassword, Qt::LeftButton);
        EXPECT_EQ(p.gPass->text().size(), c.length);
        EXPECT_EQ(countPasswordClasses(p.gPass->text()), c.counts) << "length " << c.length;
        EXPECT_EQ(h.random.seed(), seed) << "the shared generator plays no part";
        EXPECT_EQ(h.services.systemInfoFake.counter, counter);
    }
}

TEST(PasswordPage, TheLengthIsTakenAsTheFieldShowsItAfterLosingTheFocus)
{
    struct Case { const char *typed, *shown; int length; };
    // Numbers out of range are moved to the nearest limit, 4 or 100. Text that is no number stays
    // in the field but counts as the minimum, 4.
    const Case cases[] = {{"150", "100", 100}, {"2", "4", 4}, {"abc", "abc", 4}, {"12", "12", 12}};
    for (const Case &c : cases) {
        PageHarness<PasswordPage> h;
        PasswordPage &p = *h.page;
        // The field must really have the focus and lose it to the clicked button, and focus
        // changes need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.pages.get()));
        p.pwdLength->setFocus();
        p.pwdLength->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(p.rndPassword, Qt::LeftButton);
        EXPECT_EQ(p.pwdLength->text(), c.shown) << c.typed;
        EXPECT_EQ(p.gPass->text().size(), c.length) << c.typed;
    }
}

TEST(PasswordPage, NoClassTickedTellsTheUserAndKeepsThePassword)
{
    PageHarness<PasswordPage> h;
    PasswordPage &p = *h.page;
    // A password has to exist first, or an unchanged field would prove nothing.
    p.rndPasswordClick();
    const QString before = p.gPass->text();
    ASSERT_EQ(before.size(), 8);
    tick(p, false, false, false, false);
    QTest::mouseClick(p.rndPassword, Qt::LeftButton);
    EXPECT_EQ(p.gPass->text(), before);
    EXPECT_EQ(h.services.dialogsFake.informations, QStringList{"Please tick at least one character class."});
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());
}

TEST(PasswordPage, EachClickReplacesThePasswordAndCopyTakesWhatIsShown)
{
    PageHarness<PasswordPage> h;
    PasswordPage &p = *h.page;
    p.rndPasswordClick();
    const QString first = p.gPass->text();
    p.rndPasswordClick();
    // A fair draw of eight characters from all four classes practically never gives the same
    // password twice.
    EXPECT_NE(p.gPass->text(), first);
    QTest::mouseClick(p.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), p.gPass->text());
    EXPECT_EQ(p.gPass->selectedText(), p.gPass->text());
}
