/*
 * Types into a number edit and checks which characters get in, then checks how its text and its
 * integer value turn into each other. Refused characters are counted through the beep handler,
 * which the fixture sets for as long as it lives. The value test uses an edit without the fixture,
 * since setting text or a value does not pass the key filter.
 */
#include "maker/NumEdit2.h"
#include "platform/vcl/MessageBeep.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using maker::TIntEdit;

namespace {

struct Edit
{
    TIntEdit edit;
    QList<unsigned> beeps;

    Edit()
    {
        // The handler holds a pointer to this fixture, so the destructor has to take it away
        // before the list is gone.
        vcl::setMessageBeepHandler([this](unsigned type) { beeps << type; });
        edit.show();
        edit.setFocus();
    }
    ~Edit() { vcl::setMessageBeepHandler({}); }

    // A key as the keyboard types it: the key and the character it makes.
    void type(int key, const QString &text, Qt::KeyboardModifiers modifiers = {})
    {
        // Sends the event with exactly the text given, so a test can pair a key with a control
        // character.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(&edit, &release);
    }
};

} // namespace

TEST(TIntEdit, DigitsSignsBackspaceAndEnterPassEveryOtherCharacterBeeps)
{
    Edit e;
    QSignalSpy enter(&e.edit, &QLineEdit::returnPressed);
    // 0 and 9 are digits like the others, even as the first character; "/"
    // and ":", beside them in the character table, are not.
    QTest::keyClicks(&e.edit, QStringLiteral("0/1a-b+9: .x"));
    EXPECT_EQ(e.edit.text(), "01-+9");
    // The seven refused are / a b : space . and x.
    EXPECT_EQ(e.beeps, QList<unsigned>(7, 48u));
    e.beeps.clear();
    QTest::keyClick(&e.edit, Qt::Key_Backspace);
    QTest::keyClick(&e.edit, Qt::Key_Return);
    EXPECT_EQ(e.edit.text(), "01-+");
    EXPECT_EQ(enter.count(), 1);
    // Keys that type no character are not judged.
    QTest::keyClick(&e.edit, Qt::Key_Home);
    // Home has put the cursor in front of the 0, so Delete removes that digit, although 0x7F is
    // neither digit nor sign.
    e.type(Qt::Key_Delete, QString(QChar(0x7F))); // the character X11 gives Delete
    QTest::keyClick(&e.edit, Qt::Key_Shift);
    EXPECT_EQ(e.edit.text(), "1-+");
    EXPECT_TRUE(e.beeps.isEmpty());
    // The cursor is still at the start, so the 5 goes in first.
    e.type(Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
    EXPECT_EQ(e.edit.text(), "51-+");
    EXPECT_TRUE(e.beeps.isEmpty());
}

TEST(TIntEdit, ShortcutCharactersAreRefusedButOtherTextIsKept)
{
    Edit e;
    e.edit.setText(QStringLiteral("7"));
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // With the 7 selected, a paste or cut that got through would change the text, and a copy would
    // change the clipboard.
    e.edit.selectAll();
    const struct { int key; char typed; } shortcuts[] = {{Qt::Key_V, 0x16}, {Qt::Key_C, 0x03}, {Qt::Key_X, 0x18},
                                                          {Qt::Key_Z, 0x1A}, {Qt::Key_Escape, 0x1B}};
    for (const auto &s : shortcuts)
        e.type(s.key, QString(QChar(s.typed)), s.key == Qt::Key_Escape ? Qt::NoModifier : Qt::ControlModifier);
    EXPECT_EQ(e.edit.text(), "7");
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    EXPECT_EQ(e.beeps.size(), 5);
    // Pasting from the context menu and setting the text are not filtered.
    e.edit.selectAll();
    e.edit.paste();
    EXPECT_EQ(e.edit.text(), "abc");
    e.edit.setText(QStringLiteral("1 2"));
    EXPECT_EQ(e.edit.text(), "1 2");
    EXPECT_EQ(e.beeps.size(), 5);
}

TEST(TIntEdit, ValueReadsA32BitIntegerAndWritesDecimalText)
{
    TIntEdit edit;
    EXPECT_EQ(edit.Value(), 0);
    struct Read { const char *text; std::int64_t value; };
    // Leading spaces are accepted and trailing ones are not, "$" starts a hexadecimal number, and
    // what cannot be read gives 0. One past 2147483647 also gives 0 instead of wrapping to a
    // negative number.
    const Read reads[] = {{"", 0},   {" 12", 12},   {"007", 7},   {"+7", 7},     {"-0", 0},
                          {"12 ", 0}, {"5-", 0},     {"-12", -12}, {"$10", 16},   {"2147483647", 2147483647},
                          {"2147483648", 0},         {"abc", 0}};
    for (const Read &r : reads) {
        edit.setText(QString::fromLatin1(r.text));
        EXPECT_EQ(edit.Value(), r.value) << '"' << r.text << '"';
    }
    struct Write { std::int64_t value; const char *text; };
    // Writing takes the full 64 bits, so a value can be written that Value then reads as 0.
    const Write writes[] = {{5, "5"}, {-12, "-12"}, {0, "0"}, {4294967296LL, "4294967296"},
                            {INT64_MIN, "-9223372036854775808"}};
    for (const Write &w : writes) {
        edit.setValue(w.value);
        EXPECT_EQ(edit.text(), w.text);
    }
    edit.setValue(4294967296LL);
    EXPECT_EQ(edit.Value(), 0) << "beyond the read range";
}
