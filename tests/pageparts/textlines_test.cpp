/*
 * Checks the helpers that judge a line blank, drop blank lines from a list and split a text into
 * lines. Each is called directly on small literals, with no state carried from one test to the
 * next.
 */
#include "pageparts/TextLines.h"

#include <gtest/gtest.h>

using namespace alearo;

TEST(BlankLine, OnlyCodesUpTo32AreBlank)
{
    // 0, 31 and 32 mark the blank range and its upper edge. 127 and the no-break space show no
    // mark either but count as content, so QChar::isSpace would give a different answer for the
    // latter.
    const struct
    {
        QString line;
        bool blank;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("   "), true},
        {QStringLiteral("\t \t"), true},
        {QString(QChar(0)) + QChar(31) + QChar(32), true},
        {QStringLiteral("  x  "), false},
        {QStringLiteral("\t.\t"), false},
        {QString(QChar(127)), false},
        {QString(QChar(0xA0)), false}, // no-break space is above 32
    };
    for (const auto &c : cases)
        EXPECT_EQ(isBlankLine(c.line), c.blank) << c.line.toStdString();
}

TEST(RemoveBlankLines, KeepsOtherLinesWithTheirSpacesInOrder)
{
    QStringList lines{QStringLiteral(""),      QStringLiteral("  first "), QStringLiteral("\t"),
                      QStringLiteral("second"), QStringLiteral(" "),        QStringLiteral(""),
                      QStringLiteral("second"), QStringLiteral("\tlast"),   QStringLiteral("  ")};
    // Changes the list in place: nine lines become four. The repeated "second" stays twice, since
    // only blankness decides.
    removeBlankLines(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("  first "), QStringLiteral("second"),
                                  QStringLiteral("second"), QStringLiteral("\tlast")}));
}

TEST(RemoveBlankLines, AllBlankEndsEmptyAndNoBlankStaysAsIs)
{
    QStringList blanks{QStringLiteral(""), QStringLiteral(" \t "), QStringLiteral("")};
    removeBlankLines(blanks);
    EXPECT_TRUE(blanks.isEmpty());

    const QStringList full{QStringLiteral("a"), QStringLiteral(" b"), QStringLiteral("c ")};
    QStringList copy = full;
    removeBlankLines(copy);
    EXPECT_EQ(copy, full);
}

TEST(TextLines, EveryLineBreakSplitsAndAFinalBreakOpensNoLine)
{
    // "\r\n" is one break but "\n\r" is two, with an empty line between them. "a\n\n" gives two
    // lines: the first break ends "a" and the second ends an empty line.
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("one"), {QStringLiteral("one")}},
        {QStringLiteral("a\r\nb\nc\rd"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\n\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral(" x ") + QChar(0xA0), {QStringLiteral(" x ") + QChar(0xA0)}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(textLines(c.text), c.lines) << c.text.toStdString();
        // The count has to agree with the split for each text, the empty one included, where both
        // give none.
        EXPECT_EQ(textLineCount(c.text), c.lines.size()) << c.text.toStdString();
    }
}
