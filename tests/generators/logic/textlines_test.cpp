/*
 * Pins down which lines count as blank and how they are taken out of a list. A line is blank when
 * no character in it is above code 32, so an empty line is blank too. Removal works in place on
 * the list it is given.
 */
#include "generators/TextLines.h"

#include <gtest/gtest.h>

using namespace alearo;

TEST(BlankLine, OnlyCodesUpTo32AreBlank)
{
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
    // Blank lines stand first, last and side by side, and "second" occurs twice. A removal that
    // skips the neighbour of a line it just took out, or that drops duplicates, fails here.
    QStringList lines{QStringLiteral(""),      QStringLiteral("  first "), QStringLiteral("\t"),
                      QStringLiteral("second"), QStringLiteral(" "),        QStringLiteral(""),
                      QStringLiteral("second"), QStringLiteral("\tlast"),   QStringLiteral("  ")};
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
