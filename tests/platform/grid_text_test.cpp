#include "platform/vcl/GridText.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Exception.h"

#include <gtest/gtest.h>

using vcl::TSortKind;

TEST(StrToInt, ReadsTheTextAsThePlatformDoes)
{
    // An empty optional, written {} in the table, means that the text is refused.
    struct Case { const char *text; std::optional<std::int32_t> value; };
    // Leading spaces are skipped, but a trailing space or a leading tab is refused. Decimal values
    // must fit 32 signed bits, while hexadecimal digits may fill all 32, so $FFFFFFFF reads as -1
    // and $100000000 is one digit too long. The lowest value is spelled as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"5", 5},           {" 12", 12},     {"007", 7},       {"+7", 7},       {"-0", 0},
        {"-12", -12},       {"12 ", {}},     {"", {}},         {" ", {}},       {"5-", {}},
        {"+", {}},          {"1.5", {}},     {"\t3", {}},      {"$1F", 31},     {"0x1f", 31},
        {"-$10", -16},      {"$", {}},       {"0x", {}},       {"$FFFFFFFF", -1}, {"$100000000", {}},
        {"2147483647", 2147483647},          {"2147483648", {}}, {"-2147483648", -2147483647 - 1},
        {"-2147483649", {}}, {"4294967296", {}}, {"99999999999999999999", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vcl::tryStrToInt(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

TEST(StrToInt, ANonNumberRaisesTheConversionError)
{
    try {
        // Unlike tryStrToInt, this form reports a refusal by throwing, with the text quoted in the
        // message.
        vcl::StrToInt(QStringLiteral("3a"));
        FAIL() << "no error";
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(), "'3a' is not a valid integer value");
    }
    EXPECT_EQ(vcl::StrToInt(QStringLiteral("30")), 30);
}

TEST(GridText, SplitsFieldsWithQuotesAndInCellBreaks)
{
    struct Case { QString line; QStringList fields; };
    // Quotes may open anywhere in a field and are dropped; inside them a tab is plain text and a
    // doubled quote stands for one. An unclosed quote runs to the end of the line. A trailing tab
    // leaves an empty last field, and an empty line still has one field.
    const Case cases[] = {
        {QStringLiteral("a\tb\t\tc\t"), {"a", "b", "", "c", ""}},
        {QStringLiteral("one|two\tx"), {"one\ntwo", "x"}},
        {QStringLiteral("\"tab\tinside\"\tnext"), {"tab\tinside", "next"}},
        {QStringLiteral("\"say \"\"hi\"\"\"\tz"), {"say \"hi\"", "z"}},
        {QStringLiteral("mid\"dle\"\tz"), {"middle", "z"}},
        {QStringLiteral("\"open\tto the end"), {"open\tto the end"}},
        {QString(), {""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vcl::splitGridLine(c.line, u'\t', u'|'), c.fields) << c.line.toStdString();
}

TEST(GridText, FieldsBeyondTheMostTakenAreDropped)
{
    struct Case { QString line; qsizetype most; QStringList fields; };
    const Case cases[] = {
        {QStringLiteral("a\tb\tc"), 2, {"a", "b"}},
        {QStringLiteral("a\tb"), 2, {"a", "b"}},
        {QStringLiteral("a\t"), 2, {"a", ""}},
        {QStringLiteral("\"x\ty\"\tz"), 1, {"x\ty"}},
        {QStringLiteral("a\tb"), 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vcl::splitGridLine(c.line, u'\t', u'|', c.most), c.fields) << c.line.toStdString() << " " << c.most;
    EXPECT_EQ(vcl::gridRows(QStringLiteral("a\tb\tc\n\t\t\t\n"), u'\t', u'|', 0, 2),
              QVector<QStringList>({{"a", "b"}, {"", ""}}));
}

TEST(GridText, EveryLineIsARowAndSkippedLinesGo)
{
    // Mixes all three line ends. After "a\t1" a lone \n ends the row, so the \r\n that follows
    // ends an empty line, which becomes a row with one empty field. The final break adds no row.
    const QString text = QStringLiteral("h1\th2\r\na\t1\n\r\nb\t2\rc\t3\r\n");
    const QVector<QStringList> all = vcl::gridRows(text, u'\t', u'|', 0);
    const QVector<QStringList> expected = {{"h1", "h2"}, {"a", "1"}, {""}, {"b", "2"}, {"c", "3"}};
    EXPECT_EQ(all, expected);
    // The count is of lines dropped from the top, here the header and the first data row.
    EXPECT_EQ(vcl::gridRows(text, u'\t', u'|', 2), expected.mid(2));
    EXPECT_TRUE(vcl::gridRows(QString(), u'\t', u'|', 0).isEmpty());
    EXPECT_EQ(vcl::gridRows(QStringLiteral("last"), u'\t', u'|', 0), QVector<QStringList>{{"last"}});
}

TEST(GridText, TheRowCountIsTheNumberOfRowsBuilt)
{
    const char *texts[] = {"", "\r\n", "a", "a\r\nb\r\n", "\r\r\n\n\r", "a\n\rb", "h\r\n\"x\ny\"\r\nz"};
    for (const char *text : texts) {
        for (const int skip : {0, 1, 2, 9}) {
            const QString t = QString::fromLatin1(text);
            EXPECT_EQ(vcl::gridRowCount(t, skip), vcl::gridRows(t, u'\t', u'|', skip).size())
                << QByteArray(text).toHex().constData() << " skipping " << skip;
        }
    }
}

TEST(GridText, DecodesByTheByteOrderMark)
{
    const QString text = QStringLiteral("Ø€蒼");
    QByteArray little("\xFF\xFE", 2), big("\xFE\xFF", 2);
    // Writes the same code units in both byte orders: the euro sign, U+20AC, goes out as AC 20 and
    // as 20 AC.
    for (const QChar c : text) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    EXPECT_EQ(vcl::decodeGridFile(little), text);
    EXPECT_EQ(vcl::decodeGridFile(big), text);
    EXPECT_EQ(vcl::decodeGridFile(text.toUtf8()), text);
    // Without a mark the file goes to the 8-bit decoder it is given.
    const vcl::EightBitDecoder latin1 = [](const QByteArray &b) { return QString::fromLatin1(b); };
    EXPECT_EQ(vcl::decodeGridFile(QByteArray("caf\xE9", 4), latin1), QStringLiteral("café"));
    // A byte order mark wins over the decoder passed in.
    EXPECT_EQ(vcl::decodeGridFile(little, latin1), text);
    // A broken UTF-16 file still loads.
    EXPECT_FALSE(vcl::decodeGridFile(QByteArray("\xFF\xFE\x41\x00\x00\xD8\x42", 7)).isEmpty());
}

TEST(GridText, ComparesBySortKind)
{
    struct Case { const char *a, *b; TSortKind kind; int order; };
    // In a numeric sort " 3" equals "3.0", and "nan" counts as text, so it goes after 1. Two texts
    // that are not numbers are compared with each other as text.
    const Case cases[] = {
        {"2016.06.16", "2016.06", TSortKind::stAlphabetic, 1},
        {"2016.06", "2015.12", TSortKind::stAlphabetic, 1},
        {"Zeta", "alpha", TSortKind::stAlphabetic, -1},        // code units: capitals first
        {"Zeta", "alpha", TSortKind::stCaseInsensitive, 1},
        {"ALPHA", "alpha", TSortKind::stCaseInsensitive, 0},
        {"10", "9", TSortKind::stNumeric, 1},
        {"10", "9", TSortKind::stAlphabetic, -1},
        {" 3", "3.0", TSortKind::stNumeric, 0},
        {"5", "x", TSortKind::stNumeric, -1},                  // numbers before other texts
        {"b", "a", TSortKind::stNumeric, 1},
        {"nan", "1", TSortKind::stNumeric, 1},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        EXPECT_EQ(vcl::compareCells(a, b, c.kind), c.order) << c.a << " vs " << c.b;
        // Swapping the cells must flip the sign, or a sort could give an order that depends on
        // where the rows started.
        EXPECT_EQ(vcl::compareCells(b, a, c.kind), -c.order) << c.b << " vs " << c.a;
    }
}
