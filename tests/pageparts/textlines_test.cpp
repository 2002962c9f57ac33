#include "pageparts/TextLines.h"
#include "platform/TextDecoding.h"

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

TEST(TextLines, EveryLineBreakSplitsAndAFinalBreakOpensNoLine)
{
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
        EXPECT_EQ(textLineCount(c.text), c.lines.size()) << c.text.toStdString();
    }
}

TEST(DecodeText, ByteOrderMarkThenUtf8ThenTheWesternWindowsCodePage)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray(), QString()},
        {QByteArray("plain"), QStringLiteral("plain")},
        {QByteArray("caf\xc3\xa9"), QStringLiteral("caf") + QChar(0xE9)},
        {QByteArray("caf\xe9"), QStringLiteral("caf") + QChar(0xE9)},
        {QByteArray("\xc3"), QString(QChar(0xC3))},
        {QByteArray("\xef\xbb\xbfon"), QStringLiteral("on")},
        {QByteArray("\xff\xfeo\0n\0\xac\x20", 8), QStringLiteral("on\u20ac")},
        {QByteArray("\xfe\xff\0o\0n\x20\xac", 8), QStringLiteral("on\u20ac")},
        // Only the first mark is the file's; one after it is text, whatever the encoding.
        {QByteArray("\xfe\xff\xfe\xff"), QStringLiteral("\ufeff")},
        {QByteArray("\xff\xfe\xff\xfeo\0", 6), QStringLiteral("\ufeffo")},
        {QByteArray("\xef\xbb\xbf\xef\xbb\xbfo"), QStringLiteral("\ufeffo")},
        // Windows-1252: the euro sign and curly quotes, and the five bytes it
        // leaves undefined as the control characters of their number.
        {QByteArray("\x80 \x93q\x94 \x85\xe9"), QStringLiteral("\u20ac \u201cq\u201d \u2026\u00e9")},
        {QByteArray("\x81\x8d\x8f\x90\x9d"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d")},
    };
    for (const auto &c : cases) {
        const QString text = platform::decodeText(c.bytes);
        EXPECT_EQ(text, c.text) << c.bytes.toHex().toStdString();
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    }
}
