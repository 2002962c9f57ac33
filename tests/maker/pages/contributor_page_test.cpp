/*
 * Drives the contributor page through its own widgets, with fake services behind it. Each test
 * starts with another tab in front and opens the page through sBitBtn1Click, which writes the rows
 * held by the page to Contributor.txt in the fake temp folder and fills the grid from them.
 * Selecting a grid row then sets the name, the contribution text and the four link buttons. The
 * tests look at the file, block its path or replace the rows to see how those steps depend on each
 * other.
 */
#include "maker/ContributorPage.h"
#include "maker/MakerData.h"
#include "maker/MakerLogic.h"
#include "tests/support/PageHarness.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using maker::ContributorPage;

namespace {

struct Contributors : PageHarness<ContributorPage>
{
    // The harness base is built before these members, so page and pages can already be used in
    // their initialisers.
    ContributorPage &p = *page;
    vcl::TTabSheet *other = pages->addSheet(QStringLiteral("shtSU"), QStringLiteral("Support Us!"));

    // Another sheet goes in front, so that a later check for c.sheet proves that opening switched
    // the tab.
    Contributors() { pages->setActivePage(other); }

    void select(int row)
    {
        // An item view takes its mouse events on the viewport, and visualRect gives the cell in
        // viewport coordinates.
        const QRect cell = p.nxContributor->visualRect(p.nxContributor->model()->index(row, 0));
        QTest::mouseClick(p.nxContributor->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QList<bool> enabled() const
    {
        // The order matches fields 1 to 4 of a row, so the lists can be read against the row text.
        return {p.cHome->isEnabled(), p.cFB->isEnabled(), p.cTwitter->isEnabled(), p.cGPlus->isEnabled()};
    }

    // The name is appended without a separator, so temp() has to end in one.
    QString contributorFile() const { return services.pathsFake.temp() + QStringLiteral("Contributor.txt"); }
};

QString row(const QStringList &fields)
{
    return fields.join(u'\t');
}

} // namespace

TEST(ContributorPage, OpensOnceLoadingTheUnicodeRows)
{
    Contributors c;
    // Before the first opening the caption is the placeholder "-", while a cleared selection later
    // leaves it empty.
    EXPECT_EQ(c.p.nxContributor->rowCount(), 0);
    EXPECT_EQ(c.p.lblCName->Caption(), "-");
    EXPECT_EQ(c.enabled(), QList<bool>({false, false, false, false}));

    c.p.sBitBtn1Click();
    EXPECT_EQ(c.pages->ActivePage(), c.sheet);
    // An assertion, because the loop below reads cells for seven rows.
    ASSERT_EQ(c.p.nxContributor->rowCount(), 7);
    QFile file(c.contributorFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing raw bytes checks the encoding on disk as well as the text.
    EXPECT_EQ(file.readAll(), maker::utf16RowFile(maker::contributorRows()));
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(c.p.nxContributor->cellText(ContributorPage::NxTextColumn5, r),
                  maker::contributorRows()[r].section(u'\t', 0, 0));

    // A second opening keeps the grid, its order and its selection.
    c.p.nxContributor->sortColumn(ContributorPage::NxTextColumn5, false);
    c.select(2);
    const QString selected = c.p.lblCName->Caption();
    file.close();
    // With the file gone, a second write by the page would show as a new file.
    QFile::remove(c.contributorFile());
    c.pages->setActivePage(c.other);
    c.p.sBitBtn1Click();
    EXPECT_EQ(c.pages->ActivePage(), c.sheet);
    EXPECT_FALSE(QFile::exists(c.contributorFile())) << "not written again";
    EXPECT_EQ(c.p.nxContributor->selectedRow(), 2);
    EXPECT_EQ(c.p.lblCName->Caption(), selected);
}

TEST(ContributorPage, OnlyTheExactDashDisablesALinkButton)
{
    Contributors c;
    const QString dash = QStringLiteral("-");
    // The rows are replaced before opening, because the first opening is the one that loads them.
    c.p.mContributor->setLines({
        row({"Nobody", dash, dash, dash, dash, "Nothing (2016.01.01)"}),
        row({"Face", dash, "https://fb.example/face", dash, dash, "Likes (2016.02.02)"}),
        row({"Odd", "", " -", "--", dash, "Odd links (2016.03.03)"}),
        row({"All", "https://a.example/", "https://fb.example/a", "https://tw.example/a", "https://gp.example/a",
             "Everything|and more (2016.04.04)"}),
    });
    c.p.sBitBtn1Click();
    struct Case { int row; QList<bool> enabled; };
    // Row 2 has the links "", " -", "--" and "-". Only the last equals the dash, so three buttons
    // stay enabled, even the one with an empty link.
    const Case cases[] = {
        {0, {false, false, false, false}},
        {1, {false, true, false, false}},
        {2, {true, true, true, false}},
        {3, {true, true, true, true}},
    };
    for (const Case &k : cases) {
        c.select(k.row);
        EXPECT_EQ(c.enabled(), k.enabled) << k.row;
    }
    // The loop ended on row 3, whose "|" is shown as a line break. The clicks below also use that
    // row's links.
    EXPECT_EQ(c.p.mContribution->toPlainText(), "Everything\nand more (2016.04.04)");

    c.p.cHome->click();
    c.p.cFB->click();
    c.p.cTwitter->click();
    c.p.cGPlus->click();
    EXPECT_EQ(c.services.shellFake.opened, QStringList({"https://a.example/|1", "https://fb.example/a|1",
                                                         "https://tw.example/a|1", "https://gp.example/a|1"}));

    c.p.nxContributor->clearSelection();
    EXPECT_EQ(c.p.lblCName->Caption(), "") << "empty, not \"-\"";
    EXPECT_TRUE(c.p.mContribution->toPlainText().isEmpty());
    EXPECT_EQ(c.enabled(), QList<bool>({false, false, false, false}));
    EXPECT_EQ(c.p.cFB->HelpKeyword, "-");
}

TEST(ContributorPage, LettersBeyondAnyEightBitPageShowUnchanged)
{
    Contributors c;
    c.p.sBitBtn1Click();
    for (int r = 0; r < c.p.nxContributor->rowCount(); ++r) {
        c.select(r);
        // The expected text never goes through the file, so a letter lost in writing or reading
        // shows up here. Field 5 is compared as it stands, which holds only while no built-in row
        // has a "|" in it.
        const QStringList fields = maker::contributorRows()[r].split(u'\t');
        EXPECT_EQ(c.p.lblCName->text(), fields[0]);
        EXPECT_EQ(c.p.mContribution->toPlainText(), fields[5]);
    }
}

TEST(ContributorPage, AFileThatCannotBeMadeIsReportedAndTheNextOpeningTriesAgain)
{
    Contributors c;
    // A folder at the file's path makes creating the file fail.
    QDir().mkpath(c.contributorFile());
    // The error raised by the click is caught inside run and ends up in the fake's error list, not
    // in the test.
    vcl::Application::run([&c] { c.p.sBitBtn1Click(); });
    ASSERT_EQ(c.services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(c.services.dialogsFake.errors[0].startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(c.contributorFile())));
    EXPECT_EQ(c.pages->ActivePage(), c.sheet) << "the page shows before the load";
    EXPECT_EQ(c.p.nxContributor->rowCount(), 0);
    QDir().rmdir(c.contributorFile());
    // A failed load must not count as done, or the grid would stay empty for good.
    c.p.sBitBtn1Click();
    EXPECT_EQ(c.p.nxContributor->rowCount(), 7);
}

TEST(ContributorPage, HowToSupportUsAsksForTheSupportPage)
{
    Contributors c;
    QSignalSpy wanted(c.page, &ContributorPage::supportPageWanted);
    QTest::mouseClick(c.p.btnHTSU, Qt::LeftButton);
    EXPECT_EQ(wanted.count(), 1);
    EXPECT_EQ(c.p.btnHTSU->text(), "How to Support Us?");
}
