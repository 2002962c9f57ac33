/*
 * Drives the quote page through its own buttons and font list, against an archive built in the
 * harness's program folder. Loading reads "Quote.txt" from "Quote.db" into the shared quote list
 * and fills the font list; the arrows, RANDOMIZE and a font pick then show a quote as HTML. The
 * index of the current quote lives in the HelpContext of the RANDOMIZE button, so the tests read
 * it there. Errors are collected by a fake dialog service, where their number and order can be
 * compared.
 */
#include "generators/QuoteLogic.h"
#include "generators/QuotePage.h"
#include "tests/support/PageHarness.h"
#include "tests/support/ZipBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace alearo;

namespace {

const QStringList kFonts{"Arial", "MS Sans Serif", "Tahoma"};

// The page with the window's quote list made, the program folder holding
// `entries` as "Quote.db" (none: no archive at all), and a font list of its own.
struct QuoteHarness : PageHarness<QuotePage>
{
    // Refers to the page made by the base class, which is complete before this member is
    // initialised.
    QuotePage &p = *page;

    explicit QuoteHarness(const QStringList &quoteLines = {})
    {
        // The page fills and reads this list but the harness makes it, so it has to exist before
        // the first click.
        values.Quotes = std::make_unique<QStringList>();
        values.AppPath = services.paths().programDir();
        QDir().mkpath(values.AppPath);
        // The lambda reads the member when the page calls it, so a test can still change the fonts
        // after construction and before the load.
        p.screenFonts = [this] { return fonts; };
        // The lines are joined by CR LF with no break after the last. Without lines no archive is
        // written, which is how the tests get a missing one.
        if (!quoteLines.isEmpty())
            writeArchive({{"Quote.txt", quoteLines.join(QStringLiteral("\r\n")).toUtf8()}});
    }

    // The name is appended directly, so AppPath has to end with a slash.
    QString archivePath() const { return values.AppPath + QStringLiteral("Quote.db"); }
    void writeArchive(const std::vector<testzip::Entry> &entries) const
    {
        testzip::write(archivePath(), testzip::build(entries));
    }
    // As the window runs it: under the application's guard.
    void clickMore() { vcl::Application::run([this] { p.loadQuotesAndFonts(); }); }
    // What the user's pick in the drop-down list does.
    void pickFont(const QString &name)
    {
        const int index = p.cmbFont->findText(name);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(index, 0) << name.toStdString();
        // Setting the index from code does not raise activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand afterwards.
        p.cmbFont->setCurrentIndex(index);
        Q_EMIT p.cmbFont->activated(index);
    }
    QString shown() const { return p.QWB->HTMLCode(); }
    // Builds the expected page from the font selected now and the loaded quotes, so the index has
    // to lie within the list.
    QString pageOf(int index) const { return quotePage(p.cmbFont->currentText(), values.Quotes->at(index)); }
    QStringList errors() const { return services.dialogsFake.errors; }

    QStringList fonts = kFonts;
};

// Covers a quote without a tab, with one, with two, and with a tab that nothing follows.
const QStringList kQuotes{"q0\tA", "q1", "q2\tB\tC", "q3\t"};

} // namespace

TEST(QuotePage, StartsBlankWithNoFontsAndTheFirstIndex)
{
    QuoteHarness h;
    EXPECT_TRUE(h.shown().isEmpty());
    EXPECT_EQ(h.p.cmbFont->count(), 0);
    EXPECT_FALSE(h.p.cmbFont->isEditable());
    EXPECT_EQ(h.p.rndQuote->HelpContext, 0);
    EXPECT_EQ(h.p.rndQuote->text(), "RANDOMIZE");
    EXPECT_EQ(h.p.sBitBtn11->text(), "<");
    EXPECT_EQ(h.p.sBitBtn10->text(), ">");
    EXPECT_FALSE(h.p.zip.isOpen());
}

TEST(QuotePage, LoadFillsQuotesAndFontsAndShowsNothingYet)
{
    // The font selected is the one named "MS Sans Serif" in any case, and it keeps the spelling of
    // the list. A name that only contains or resembles it does not count, and then nothing is
    // selected.
    const struct
    {
        QStringList fonts;
        QString selected;
    } cases[] = {
        {kFonts, "MS Sans Serif"},
        {{"Arial", "ms sans serif"}, "ms sans serif"},
        {{"MS SANS SERIF"}, "MS SANS SERIF"},
        {{"MS Sans Serif Bold", "Microsoft Sans Serif", "Sans Serif"}, ""},
        {{}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fonts.join(u',').toStdString());
        QuoteHarness h(kQuotes);
        h.fonts = c.fonts;
        h.clickMore();
        EXPECT_EQ(*h.values.Quotes, kQuotes);
        EXPECT_TRUE(h.p.zip.isOpen());
        EXPECT_EQ(h.p.zip.FileName, h.archivePath());
        QStringList items;
        for (int i = 0; i < h.p.cmbFont->count(); ++i)
            items << h.p.cmbFont->itemText(i);
        EXPECT_EQ(items, c.fonts);
        EXPECT_EQ(h.p.cmbFont->currentText(), c.selected);
        // An empty current text goes with index -1, not with an entry that happens to be selected.
        EXPECT_EQ(h.p.cmbFont->currentIndex() >= 0, !c.selected.isEmpty());
        // Selecting by code shows no quote.
        EXPECT_TRUE(h.shown().isEmpty());
        EXPECT_TRUE(h.errors().isEmpty());
    }
}

TEST(QuotePage, LoadRunsOnceAfterAGoodOpening)
{
    QuoteHarness h(kQuotes);
    h.clickMore();
    // Moves the index, the font and the page away from their state after a load, so that a second
    // load starting over would show.
    QTest::mouseClick(h.p.sBitBtn10, Qt::LeftButton);
    h.pickFont("Tahoma");
    const QString page = h.shown();

    // A new archive and new fonts change nothing in this run.
    h.writeArchive({{"Quote.txt", "other"}});
    h.fonts = {"Other"};
    h.clickMore();
    EXPECT_EQ(*h.values.Quotes, kQuotes);
    EXPECT_EQ(h.p.cmbFont->currentText(), "Tahoma");
    EXPECT_EQ(h.p.cmbFont->count(), kFonts.size());
    EXPECT_EQ(h.p.rndQuote->HelpContext, 1);
    EXPECT_EQ(h.shown(), page);
    EXPECT_TRUE(h.errors().isEmpty());
}

TEST(QuotePage, AMissingArchiveIsReportedAtEveryLoadAndNeverCreated)
{
    QuoteHarness h;
    const QString message =
        QStringLiteral("Cannot open the archive \"%1\": the file does not exist.").arg(h.archivePath());
    h.clickMore();
    // A missing archive does not count as loaded, so the second click tries again and reports
    // again.
    h.clickMore();
    EXPECT_EQ(h.errors(), QStringList({message, message}));
    EXPECT_FALSE(QFile::exists(h.archivePath()));
    EXPECT_TRUE(h.values.Quotes->isEmpty());
    EXPECT_EQ(h.p.cmbFont->count(), 0);

    // Put in place while the program runs, it is read at the next "MORE ".
    h.writeArchive({{"Quote.txt", "late\n"}});
    h.clickMore();
    EXPECT_EQ(*h.values.Quotes, QStringList({"late"}));
    // Still the two errors from before: the load that found the archive added none.
    EXPECT_EQ(h.errors().size(), 2);
}

TEST(QuotePage, AnInstalledProgramFindsTheArchiveInItsDataFolder)
{
    // The program's folder is <root>/bin/, so the installed place is <root>/share/alearo/.
    const struct
    {
        const char *what;
        bool beside;
        QStringList expected;
    } cases[] = {
        {"installed only", false, {"installed"}},
        {"beside the program as well", true, {"beside"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QuoteHarness h;
        // cleanPath folds the relative steps away, so the ending of the path can be compared as
        // text.
        const QString installed =
            QDir::cleanPath(h.values.AppPath + QStringLiteral(ALEARO_DATA_FROM_PROGRAM "/Quote.db"));
        ASSERT_TRUE(installed.endsWith("/share/alearo/Quote.db")) << installed.toStdString();
        QDir().mkpath(QFileInfo(installed).path());
        testzip::write(installed, testzip::build({{"Quote.txt", "installed\n"}}));
        // With both archives in place, the one beside the program wins over the installed one.
        if (c.beside)
            h.writeArchive({{"Quote.txt", "beside\n"}});
        h.clickMore();
        EXPECT_EQ(*h.values.Quotes, c.expected);
        EXPECT_TRUE(h.errors().isEmpty());
    }
}

TEST(QuotePage, AnArchiveThatOpensButCannotBeExtractedIsNotReadAgain)
{
    const struct
    {
        const char *what;
        // The second case declares a checksum of 1, which its content does not have, so the
        // archive opens and only the extraction fails.
        std::vector<testzip::Entry> entries;
        const char *reason;
    } cases[] = {
        {"no entry", {{"Other.txt", "q"}}, "the archive holds no entry of that name"},
        {"damaged", {testzip::Entry("Quote.txt", "q0\nq1\n").declaringCrc(1)},
         "its checksum does not match (the entry is damaged)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QuoteHarness h;
        // This line must survive, which shows that a failed extraction does not clear the list
        // first.
        h.values.Quotes->append("kept");
        h.writeArchive(c.entries);
        h.clickMore();
        // The archive did open the first time, so this click does nothing and the single error
        // below stays the only one. A missing archive, by contrast, is tried at each click.
        h.clickMore();
        EXPECT_EQ(h.errors(), QStringList({QStringLiteral("Cannot extract \"Quote.txt\" from the archive \"%1\": %2.")
                                               .arg(h.archivePath(), QLatin1String(c.reason))}));
        EXPECT_EQ(*h.values.Quotes, QStringList({"kept"}));
        EXPECT_EQ(h.p.cmbFont->count(), 0);
    }
}

TEST(QuotePage, NextAndPreviousWrapAndAFontPickShowsTheCurrentQuote)
{
    {
        // Each direction gets a harness of its own, so both start from index 0.
        QuoteHarness h(kQuotes);
        h.clickMore();
        QTest::mouseClick(h.p.sBitBtn10, Qt::LeftButton);
        EXPECT_EQ(h.shown(), h.pageOf(1));
        EXPECT_EQ(h.p.rndQuote->HelpContext, 1);
    }
    {
        QuoteHarness h(kQuotes);
        h.clickMore();
        QTest::mouseClick(h.p.sBitBtn11, Qt::LeftButton);
        // One step back from index 0 wraps to the last of the four quotes, index 3, and the next
        // step forward wraps to 0 again.
        EXPECT_EQ(h.shown(), h.pageOf(3));
        EXPECT_EQ(h.p.rndQuote->HelpContext, 3);
        QTest::mouseClick(h.p.sBitBtn10, Qt::LeftButton);
        EXPECT_EQ(h.shown(), h.pageOf(0));
    }
    QuoteHarness h(kQuotes);
    h.clickMore();
    h.pickFont("Arial");
    EXPECT_EQ(h.shown(), quotePage("Arial", "q0\tA"));
    // Four steps over four quotes run 1, 2, 3, 0 and so end where they began.
    for (int i = 0; i < kQuotes.size(); ++i)
        QTest::mouseClick(h.p.sBitBtn10, Qt::LeftButton);
    EXPECT_EQ(h.p.rndQuote->HelpContext, 0);
    EXPECT_EQ(h.shown(), quotePage("Arial", "q0\tA"));
    h.pickFont("Tahoma");
    EXPECT_EQ(h.shown(), quotePage("Tahoma", "q0\tA"));
    EXPECT_TRUE(h.errors().isEmpty());
}

TEST(QuotePage, RandomizeReseedsDrawsAndStoresTheIndex)
{
    QStringList many;
    for (int i = 0; i < 50; ++i)
        many << QStringLiteral("quote %1").arg(i);
    QuoteHarness h(many);
    h.clickMore();
    QSet<int> seen;
    for (int click = 0; click < 20; ++click) {
        // The reseed takes the counter as it reads next.
        Random expected;
        // A second generator with the same seed predicts the page's draw. The seed has to be
        // worked out before the click, because the click reads the counter and moves it on.
        expected.setSeed(std::uint32_t(h.services.systemInfoFake.counter + h.services.systemInfoFake.counterStep));
        const int i = expected.range(0, 50);
        QTest::mouseClick(h.p.rndQuote, Qt::LeftButton);
        ASSERT_EQ(h.p.rndQuote->HelpContext, i);
        ASSERT_EQ(h.shown(), h.pageOf(i));
        seen << i;
    }
    // More than five different indexes in twenty clicks rule out a reseed that keeps giving the
    // same value.
    EXPECT_GT(seen.size(), 5);
}

TEST(QuotePage, OneQuoteIsAllEveryButtonShows)
{
    QuoteHarness h({"only\tone"});
    h.clickMore();
    // With one quote, a step either way wraps to index 0 again.
    for (vcl::TBitBtn *button : {h.p.sBitBtn10, h.p.sBitBtn11, h.p.rndQuote, h.p.sBitBtn10}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(h.shown(), h.pageOf(0));
        EXPECT_EQ(h.p.rndQuote->HelpContext, 0);
    }
}

TEST(QuotePage, AnEmptyListReportsTheIndexAndKeepsThePage)
{
    QuoteHarness h;
    h.p.QWB->setHTMLCode("<p>before</p>");
    QTest::mouseClick(h.p.sBitBtn10, Qt::LeftButton);
    EXPECT_EQ(h.p.rndQuote->HelpContext, 1); // stored before the showing
    QTest::mouseClick(h.p.rndQuote, Qt::LeftButton);
    EXPECT_EQ(h.p.rndQuote->HelpContext, 1); // stored only after a good showing
    // Starting from 0, the step back gives -1, and an empty list has no last entry to wrap to.
    h.p.rndQuote->HelpContext = 0;
    QTest::mouseClick(h.p.sBitBtn11, Qt::LeftButton);
    EXPECT_EQ(h.p.rndQuote->HelpContext, -1);
    // The errors follow the clicks: the step forward tries 1, the random pick tries 0, and the
    // step back tries -1.
    EXPECT_EQ(h.errors(), QStringList({"List index out of bounds (1)", "List index out of bounds (0)",
                                       "List index out of bounds (-1)"}));
    EXPECT_EQ(h.shown(), "<p>before</p>");
}

TEST(QuotePage, MarkupInAQuoteTakesEffectButFetchesNothing)
{
    QTcpServer server;
    // No port is given, so the system picks a free one, and the quote's image address is built
    // from it.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString quote = QStringLiteral("<b>Bold</b> &amp; <img src=\"http://127.0.0.1:%1/q.png\">\tWho").arg(server.serverPort());
    QuoteHarness h({quote});
    h.clickMore();
    QTest::mouseClick(h.p.rndQuote, Qt::LeftButton);
    // Runs the event loop for a moment, so that a request for the image would have time to reach
    // the server.
    QTest::qWait(50);
    EXPECT_TRUE(h.shown().contains(u"<b>Bold</b> &amp; <img src=\"http://127.0.0.1:"));
    // The plain text shows "&" and no tags, so the markup was interpreted and not shown as typed.
    EXPECT_TRUE(h.p.QWB->toPlainText().contains(u"Bold &"));
    EXPECT_FALSE(server.hasPendingConnections());
}
