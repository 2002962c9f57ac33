// What a keyboard and a pointer do to the program's own controls, as on any
// desktop: Enter and Space press a button, Tab leaves a list, a click into a
// date readies its section for typing; and a label keeps a long text inside.

#include "platform/vcl/Controls.h"
#include "platform/vcl/TDateTimePicker.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown, active window holding the given controls one under the other.
struct Form
{
    QWidget window;
    // Adding a control to the layout makes the window its parent, and the window deletes it when
    // the Form goes. The tests therefore create controls with new and do not delete them.
    explicit Form(std::initializer_list<QWidget *> controls)
    {
        auto *column = new QVBoxLayout(&window);
        for (QWidget *control : controls)
            column->addWidget(control);
        window.resize(360, 200);
        window.show();
        window.activateWindow();
        // A widget gets real keyboard focus only while its window is active, so the focus checks
        // would be unreliable without this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

TEST(Keyboard, EnterAndSpacePressTheFocusedButtonOnce)
{
    auto *button = new vcl::TBitBtn(QStringLiteral("RANDOMIZE"));
    Form form({button});
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    button->setFocus();
    // Return is the key of the main block, Enter the one on the keypad; Qt reports them as
    // different keys.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Press and release are sent apart so that the button can be seen held down in between.
        QTest::keyPress(button, key);
        EXPECT_TRUE(button->isDown()) << "pressed while the key is down: " << key;
        QTest::keyRelease(button, key);
    }
    // One click for each of the three keys. A button that clicked on both press and release would
    // reach six.
    EXPECT_EQ(clicks, 3);
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(clicks, 3) << "other keys press nothing";
}

TEST(Keyboard, TabLeavesAMemoWithoutTypingIntoIt)
{
    auto *memo = new vcl::TMemo;
    auto *after = new vcl::TBitBtn(QStringLiteral("next"));
    Form form({memo, after});
    memo->setPlainText(QStringLiteral("alpha"));
    memo->setFocus();
    // Qt's text editors insert a tab character by default, so the memo has to be set to pass the
    // key on.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(memo->toPlainText(), "alpha");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(memo->hasFocus()) << "Shift+Tab comes back";
}

TEST(Keyboard, AClickIntoADateLetsTheUserTypeItsSectionAtOnce)
{
    auto *picker = new QDateEdit(QDate(1900, 1, 1));
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    vcl::selectSectionOnClick(*picker);
    auto *other = new QLineEdit;
    Form form({other, picker});
    // Focus starts elsewhere, so the first click must both bring focus to the date and ready the
    // section.
    other->setFocus();
    // The date field is edited in a line edit inside it, and that child is the widget a real click
    // would reach.
    auto *editor = picker->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Where in the field a character stands: the first x that puts the cursor before it.
    auto xOf = [editor](int position) {
        for (int x = 0; x < editor->width(); ++x)
            if (editor->cursorPositionAt(QPoint(x, editor->height() / 2)) == position)
                return x;
        return -1;
    };
    // In "yyyy/MM/dd" the year fills characters 0 to 3 and the month 5 and 6, so cursor positions
    // 2 and 6 fall between the digits of a section. The cases share one picker and build on each
    // other: the second expects the year 2001 that the first typed.
    struct Case { int position; const char *typed; QDate expected; };
    const Case cases[] = {
        {2, "2001", QDate(2001, 1, 1)},  // inside the year
        {6, "07", QDate(2001, 7, 1)},    // inside the month
    };
    for (const Case &c : cases) {
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(xOf(c.position), editor->height() / 2));
        // Nothing is selected by the test itself. If the click merely placed the cursor, the
        // digits would not replace the whole section.
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker->date(), c.expected) << c.typed;
    }
}

TEST(Labels, ALongCaptionShrinksToItsFloorThenLosesItsMiddle)
{
    auto *label = new vcl::TLabel;
    QFont font = label->font();
    font.setPixelSize(27);
    label->setFont(font);
    // The floor in pixels: the font may go from 27 down to 15 before the text is cut.
    label->setFitToWidth(15);
    Form form({label});
    label->setFixedWidth(300);
    // Lets the layout apply the fixed width before captions are measured against it.
    QCoreApplication::processEvents();

    // The two flags follow the order of the remedies: a caption that is elided has shrunk first,
    // so elided without shrinks does not occur.
    struct Case { QString caption; bool shrinks, elided; };
    const Case cases[] = {
        {QStringLiteral("short"), false, false},
        {QStringLiteral("a line somewhat wider than the room"), true, false},
        {QStringLiteral("a very long entry of the word list that no font size could ever fit into the label"), true, true},
    };
    for (const Case &c : cases) {
        label->setCaption(c.caption);
        const int room = label->contentsRect().width();
        EXPECT_EQ(label->Caption(), c.caption) << "the caption itself stays whole";
        // Measured with the font the label has now, after any shrinking, and with the text it
        // really shows.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->shownText()), room) << qPrintable(c.caption);
        EXPECT_EQ(label->font().pixelSize() < 27, c.shrinks) << qPrintable(c.caption);
        EXPECT_GE(label->font().pixelSize(), 15);
        EXPECT_EQ(label->shownText() != c.caption, c.elided) << qPrintable(label->shownText());
        // The tool tip holds the whole caption while part of it is cut out, and is empty
        // otherwise.
        EXPECT_EQ(label->toolTip(), c.elided ? c.caption : QString());
        if (c.elided) {
            EXPECT_TRUE(label->shownText().startsWith(QLatin1String("a very"))) << "the start stays";
            EXPECT_TRUE(label->shownText().endsWith(QLatin1String("label"))) << "the end stays";
        }
    }
}
