/*
 * Checks how a spin edit turns its text into a number and when its limits apply. Reading the value
 * does not apply them; losing the focus and stepping do. Text that is no number reads as the lower
 * limit.
 */
#include "platform/vcl/TSpinEdit.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

TEST(TSpinEdit, ValueIsTheTextOrMinValue)
{
    vcl::TSpinEdit edit(4, 100, 8);
    EXPECT_EQ(edit.Value(), 8);
    struct Case { const char *text; int value; };
    // 150 and -3 lie outside 4 to 100 and still come back unchanged; 99999999999 does not fit an
    // int and counts as no number.
    const Case cases[] = {{"150", 150}, {"abc", 4}, {"", 4}, {" 12 ", 12}, {"-3", -3}, {"99999999999", 4}};
    for (const Case &c : cases) {
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.Value(), c.value) << c.text;
    }
}

TEST(TSpinEdit, LosingTheFocusBringsTheValueToTheNearerLimit)
{
    QWidget window;
    auto *edit = new vcl::TSpinEdit(4, 100, 8, &window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    // Focus events reach the edits only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case { const char *typed; const char *after; };
    // "abc" holds no number to bring to a limit, so the text stays.
    const Case cases[] = {{"150", "100"}, {"1", "4"}, {"50", "50"}, {"abc", "abc"}};
    for (const Case &c : cases) {
        edit->setFocus();
        edit->setText(QString::fromLatin1(c.typed));
        other->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.typed;
    }
}

TEST(TSpinEdit, ArrowsStepWithinTheLimits)
{
    vcl::TSpinEdit edit(0, 255, 254);
    edit.stepBy(1);
    EXPECT_EQ(edit.Value(), 255);
    edit.stepBy(1);
    EXPECT_EQ(edit.Value(), 255);
    edit.setValue(0);
    edit.stepBy(-1);
    EXPECT_EQ(edit.Value(), 0);
}
