/*
 * Checks two steps in making a quote archive: turning a fortune text into one-line quotes, and
 * packing a text into an archive that the program's own ZIP reader can open. The first runs a
 * table of small texts; the second works in a temporary folder and also looks at what is left on
 * disk.
 */
#include "platform/TZipForge.h"
#include "tools/quotedb/FortuneQuotes.h"
#include "tools/quotedb/QuoteArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

using quotedb::fortuneQuotes;

TEST(FortuneQuotes, OneLineAFortuneWithItsAttributionAfterATab)
{
    const struct
    {
        const char *what, *fortune;
        QStringList quotes;
    } cases[] = {
        {"lines joined by one space",
         "A banker is a fellow who lends you his umbrella\n  when the sun is shining.\n%\nSecond.\n",
         {QStringLiteral("A banker is a fellow who lends you his umbrella when the sun is shining."),
          QStringLiteral("Second.")}},
        {"attribution after a tab", "Be cheerful.\n\t\t-- Someone, \"A Book\"\n",
         {QStringLiteral("Be cheerful.\t-- Someone, \"A Book\"")}},
        {"attribution on two lines",
         "Awash with desire.\n\t\t-- Grand Award, 1984\n\t\t   bad fiction contest.\n\n",
         {QStringLiteral("Awash with desire.\t-- Grand Award, 1984 bad fiction contest.")}},
        // A "--" line that text follows is part of the quote.
        {"inner dashes", "Cities LITE(tm)\n\t-- by C. D.\n\n\tA lawyer is executed.\n",
         {QStringLiteral("Cities LITE(tm) -- by C. D. A lawyer is executed.")}},
        {"attribution then a note", "Read it.\n\t\t-- S., \"Caesar\"\n\n\t[Quoted in a manual.]\n",
         {QStringLiteral("Read it. -- S., \"Caesar\" [Quoted in a manual.]")}},
        {"markup escaped, tabs made spaces", "Q:\tA <b> & B?\nA:\tAT&T.\n",
         {QStringLiteral("Q: A &lt;b&gt; &amp; B? A: AT&amp;T.")}},
        {"empty fortunes dropped, CR LF read", "%\r\n\r\n%\r\nOnly one.\r\n%\r\n", {QStringLiteral("Only one.")}},
        {"nothing but an attribution", "-- Nobody\n", {QStringLiteral("-- Nobody")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList quotes = fortuneQuotes(QString::fromUtf8(c.fortune));
        // Joined with a bar, which no expected quote contains, so a mismatch prints as two
        // readable lines.
        EXPECT_EQ(quotes.join(u'|').toStdString(), c.quotes.join(u'|').toStdString());
    }
}

TEST(QuoteArchive, WritesAnArchiveTheReaderReadsAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quote.db"));
    // Bytes that are no archive lie at the target first, so the write has to replace them and not
    // add to them.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not an archive");
    old.close();
    QByteArray text;
    // The number makes each line unique, so a lost or moved line shows. The text comes to nearly
    // 900 KB.
    for (int i = 0; i < 30000; ++i)
        text += "Quote number " + QByteArray::number(i) + "\tAuthor " + QByteArray::number(i % 97) + "\r\n";

    quotedb::writeQuoteArchive(path, text);

    platform::TZipForge zip;
    zip.FileName = path;
    zip.OpenArchive();
    // A plain == inside EXPECT_TRUE keeps a mismatch from printing both long texts.
    EXPECT_TRUE(zip.ExtractToBytes(QStringLiteral("Quote.txt")) == text);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
    // The parent folder is missing and must not be made on the way: the failure has to reach the
    // caller as an exception.
    EXPECT_THROW(quotedb::writeQuoteArchive(dir.filePath(QStringLiteral("no/such/folder/Quote.db")), text),
                 std::runtime_error);
}
