/*
 * Checks how the bytes of a quotes file become a list of quotes, how one quote becomes an HTML
 * page, and how the position moves on and back. Bytes are decoded and end at the first NUL, the
 * text is split at CR LF, CR or LF, and a line is set into fixed markup after a font name. Tables
 * of inputs are held against literal results, so one changed character in the markup shows up.
 */
#include "generators/QuoteLogic.h"

#include <QByteArray>

#include <cstddef>

#include <gtest/gtest.h>

using namespace alearo;

namespace {

// Every byte of a literal, NULs included.
template <std::size_t N>
QByteArray bytesOf(const char (&literal)[N])
{
    // N counts the terminator that ends every literal, so N - 1 leaves just the written bytes.
    // Building from the pointer alone would stop at the first NUL.
    return QByteArray(literal, N - 1);
}

std::string joined(const QStringList &lines)
{
    return lines.join(u'|').toStdString();
}

} // namespace

TEST(QuoteLines, EachLineEndEndsOneQuoteAndAFinalOneAddsNone)
{
    const struct
    {
        const char *text;
        const char *quotes; // joined by "|"
        // Needed beside the joined text: no quotes and one empty quote both join to an empty
        // string, yet the counts are 0 and 1.
        qsizetype count;
    } cases[] = {
        {"", "", 0},
        {"one", "one", 1},
        {"one\n", "one", 1},
        {"one\r\n", "one", 1},
        {"one\r", "one", 1},
        {"\n", "", 1},
        {"\r\n\r\n", "|", 2},
        {"one\n\ntwo", "one||two", 3},
        {"one\n\rtwo", "one||two", 3},        // LF then CR: two line ends
        {"one\r\r\ntwo\r\n", "one||two", 3},
        {"one\r\ntwo\nthree\rfour", "one|two|three|four", 4},
        {" spaced \t tabbed\t\n", " spaced \t tabbed\t", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList lines = quoteLines(QString::fromLatin1(c.text));
        EXPECT_EQ(lines.size(), c.count);
        EXPECT_EQ(joined(lines), c.quotes);
    }
}

TEST(QuoteLines, TheSameQuotesWhateverTheLineEnds)
{
    const QStringList expected{QStringLiteral("First\tA. Author"), QString(), QStringLiteral("Third")};
    for (const char *end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end);
        const QString e = QString::fromLatin1(end);
        // The doubled line end leaves one empty quote in the middle. For CR LF this also shows
        // that the pair counts as one end, since four separate ends would leave three.
        EXPECT_EQ(quoteLines(QStringLiteral("First\tA. Author") + e + e + QStringLiteral("Third") + e), expected);
    }
}

TEST(QuoteFileLines, ANulEndsTheTextAndTheRestDecidesNothing)
{
    const struct
    {
        const char *what;
        // In the UTF-16 row the zero byte in each letter ends nothing; only a whole character of
        // two zero bytes does, so t stays and x is lost. In the 8-bit row 0xE9 is followed by a
        // CR, which is not valid UTF-8, so the bytes are read one per character.
        QByteArray bytes;
        QStringList quotes;
    } cases[] = {
        {"UTF-8", QByteArray("Caf\xc3\xa9\tM\xc3\xbcller\r\n"), {QString::fromUtf8("Caf\u00e9\tM\u00fcller")}},
        {"8-bit", QByteArray("Caf\xe9\r\nna\xefve"), {QString::fromUtf8("Caf\u00e9"), QString::fromUtf8("na\u00efve")}},
        {"NUL ends the text", bytesOf("one\ntwo\0three\n"), {"one", "two"}},
        {"NUL first", bytesOf("\0one\n"), {}},
        {"UTF-16 after its mark, NUL character ends it", bytesOf("\xff\xfeo\0n\0e\0\r\0\n\0t\0\0\0x\0"),
         {"one", "t"}},
        {"UTF-8 mark dropped", QByteArray("\xef\xbb\xbfone"), {"one"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(quoteFileLines(c.bytes), c.quotes);
    }
}

TEST(QuotePage, FivePiecesWithEachTabOpeningAPlainHeading)
{
    const QString head = QStringLiteral("<table align=\"center\" width=\"90%\"><tr height=\"300\"><td align=\"center\">"
                                        "<center><div style=\"font-family:'");
    const QString afterFont = QStringLiteral("';\"><i><h2>");
    const QString tab = QStringLiteral("</h2></i><h2>");
    const QString tail = QStringLiteral("</h2></div></center></td></tr></table>");
    ASSERT_EQ(head.size(), 103);
    ASSERT_EQ(afterFont.size(), 11);
    ASSERT_EQ(tab.size(), 13);
    ASSERT_EQ(tail.size(), 38);

    const struct
    {
        // middle is what stands between the opening heading and the tail. The tab piece is the one
        // that closes the italics, so a line without a tab is italic throughout.
        QString font, line, middle;
    } cases[] = {
        {QStringLiteral("Tahoma"), QStringLiteral("All in italics"), QStringLiteral("All in italics")},
        {QStringLiteral("Tahoma"), QStringLiteral("Quote\tAuthor\tSource"),
         QStringLiteral("Quote") + tab + QStringLiteral("Author") + tab + QStringLiteral("Source")},
        {QStringLiteral("Tahoma"), QStringLiteral("Ends in a tab\t"), QStringLiteral("Ends in a tab") + tab},
        {QStringLiteral("Tahoma"), QStringLiteral("\t"), tab},
        {QStringLiteral("Tahoma"), QString(), QString()},
        // No font picked: the style names an empty font.
        {QString(), QStringLiteral("q"), QStringLiteral("q")},
        // Font names and markup go in as they are.
        {QStringLiteral("O'Font \"x\""), QStringLiteral("<b>bold</b> &amp; &lt;"),
         QStringLiteral("<b>bold</b> &amp; &lt;")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(quotePage(c.font, c.line).toStdString(), (head + c.font + afterFont + c.middle + tail).toStdString());
    }
}

TEST(QuoteSteps, NextAndPreviousWrapAtBothEnds)
{
    const struct
    {
        // Positions run from 0 to count - 1: with 5 quotes, next after 4 is 0 and previous before
        // 0 is 4. A single quote is its own neighbour both ways.
        int count, current, next, previous;
    } cases[] = {
        {1, 0, 0, 0},
        {2, 0, 1, 1},
        {2, 1, 0, 0},
        {5, 0, 1, 4},
        {5, 2, 3, 1},
        {5, 4, 0, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(nextQuote(c.current, c.count), c.next) << c.count << " " << c.current;
        EXPECT_EQ(previousQuote(c.current, c.count), c.previous) << c.count << " " << c.current;
    }
    // n steps either way from any quote come back to it.
    for (int start = 0; start < 7; ++start) {
        int forward = start, backward = start;
        // Functions that never moved would pass this loop too; the table above is what pins the
        // size of a step.
        for (int i = 0; i < 7; ++i) {
            forward = nextQuote(forward, 7);
            backward = previousQuote(backward, 7);
            ASSERT_TRUE(forward >= 0 && forward < 7 && backward >= 0 && backward < 7);
        }
        EXPECT_EQ(forward, start);
        EXPECT_EQ(backward, start);
    }
}
