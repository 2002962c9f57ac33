/*
 * Loads rows into the catalogue page and reads back what its grid, its detail controls and the
 * fake services then show. Rows go from the page's line list through loadCatalogue, which also
 * writes them to a temporary file, into the sorted grid. A click on a grid row fills the details,
 * and the download button hands a link to the fake shell, which records it. The load has to come
 * before a selection, because a row is found by its name in the grid.
 */
#include "maker/CataloguePage.h"
#include "maker/MakerData.h"
#include "maker/MakerLogic.h"
#include "tests/support/PageHarness.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using maker::CataloguePage;

namespace {

// Passed to loadCatalogue as the name of the row to leave out; the comparison minds case, so
// "alearo" stays.
const QString kTitle = QStringLiteral("Alearo");

struct Catalogue : PageHarness<CataloguePage>
{
    // The harness is the base class and is built before this member, so page can already be
    // dereferenced here.
    CataloguePage &p = *page;

    // The lines must be in place before loadCatalogue reads them. A test that skips this helper
    // loads the rows the page brings with it.
    void load(const QStringList &rows)
    {
        p.lstMore->setLines(rows);
        p.loadCatalogue(kTitle);
    }

    // Reads the grid from the top row down, so a comparison with this list checks the sort order
    // as well as the contents.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < p.nxMore->rowCount(); ++r)
            out << p.nxMore->cellText(CataloguePage::nxSName, r);
        return out;
    }

    // Selects the row whose name is `name`, as a click on it does.
    void select(const QString &name)
    {
        // A name not in the grid gives -1. The assertion then leaves only this helper, and the
        // calling test runs on with the old selection. Of two rows with one name, the upper is
        // clicked.
        const int row = int(names().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the grid itself.
        const QRect cell = p.nxMore->visualRect(p.nxMore->model()->index(row, 0));
        QTest::mouseClick(p.nxMore->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QStringList &opened() { return services.shellFake.opened; }
};

// Builds one line of seven tab-separated fields: name, version, description, a fixed "3", a link
// ending in the name, icon number and share link. An empty last field makes a row with nothing to
// share.
QString row(const char *name, const char *version, const char *icon = "1", const char *share = "",
            const char *description = "About it.")
{
    return QStringList({QString::fromUtf8(name), QString::fromLatin1(version), QString::fromUtf8(description),
                        QStringLiteral("3"), QStringLiteral("https://go.example/") + QString::fromUtf8(name),
                        QString::fromLatin1(icon), QString::fromLatin1(share)})
        .join(u'\t');
}

} // namespace

TEST(CataloguePage, TheShippedRowsLoadNewestFirstWithoutTheProgramsOwn)
{
    Catalogue c;
    EXPECT_EQ(c.p.nxMore->rowCount(), 0) << "empty until the start-up load";
    c.p.loadCatalogue(kTitle);
    ASSERT_EQ(c.p.nxMore->rowCount(), 21);
    EXPECT_FALSE(c.names().contains(kTitle));
    // Compares neighbours as text; equal versions may stand next to each other.
    for (int r = 1; r < 21; ++r)
        EXPECT_GE(c.p.nxMore->cellText(CataloguePage::NxTextColumn2, r - 1),
                  c.p.nxMore->cellText(CataloguePage::NxTextColumn2, r));
    // The file stays in the temporary folder after the load, so its bytes can be compared with the
    // rows it was made from.
    QFile more(c.services.pathsFake.temp() + QStringLiteral("more.txt"));
    ASSERT_TRUE(more.open(QIODevice::ReadOnly));
    EXPECT_EQ(more.readAll(), maker::eightBitRowFile(maker::catalogueRows()));

    // A load that appended would show 42 rows here instead of 21.
    const QStringList first = c.names();
    c.p.loadCatalogue(kTitle);
    EXPECT_EQ(c.names(), first) << "a second load gives the same grid";
}

TEST(CataloguePage, OnlyTheLastRowNamedAsTheTitleGoes)
{
    struct Case { QStringList rows; QStringList names; };
    // The rows are given newest first, so the last one in the list is also the last after sorting.
    // In the third case the title stands twice: the 2016.02 row stays and the 2015.01 row goes.
    const Case cases[] = {
        {{row("One", "2016.01"), row("alearo", "2015.01")}, {"One", "alearo"}},
        {{row("One", "2016.01"), row("Alearo", "2015.01")}, {"One"}},
        {{row("Alearo", "2016.02"), row("One", "2016.01"), row("Alearo", "2015.01")}, {"Alearo", "One"}},
    };
    for (const Case &k : cases) {
        Catalogue c;
        c.load(k.rows);
        EXPECT_EQ(c.names(), k.names);
    }
}

TEST(CataloguePage, VersionsSortAsTextDescending)
{
    Catalogue c;
    // "2016.06.16" comes above "2016.06" because it is the longer text with the same start, and
    // "2016.10" comes above both because its sixth character is 1 and not 0.
    c.load({row("A", "2015.12"), row("B", "2016.06"), row("C", "2016.06.16"), row("D", "2009.01"),
            row("E", "2016.10")});
    EXPECT_EQ(c.names(), QStringList({"E", "C", "B", "A", "D"}));
}

TEST(CataloguePage, TheDetailsShowTheSelectedRow)
{
    Catalogue c;
    // With 22 pictures, icon 21 is the last one and 0 the first; 30, 22 and -1 lie outside.
    c.load({row("Fold & Print", "2014.08", "21", "", "Booklets & posters|for all."), row("Far", "2013.01", "30"),
            row("Zero", "2012.01", "0"), row("Just past", "2011.01", "22"), row("Below", "2010.01", "-1")});
    EXPECT_TRUE(c.p.imgPIcon->picture().isNull());
    EXPECT_TRUE(c.p.msDownload->isHidden());
    EXPECT_TRUE(c.p.chkShare->isHidden());

    c.select(QStringLiteral("Fold & Print"));
    EXPECT_EQ(c.p.lblPName->text(), "Fold & Print 2014.08");
    // The bar in the description becomes a line break, while the ampersand stays in the text.
    EXPECT_EQ(c.p.lblPDetails->text(), "Booklets & posters\nfor all.");
    EXPECT_FALSE(c.p.msDownload->isHidden());
    EXPECT_EQ(c.p.imgPIcon->picture().size(), QSize(48, 48));
    // Zero means that the alpha is zero too: the corner is transparent, not black.
    EXPECT_EQ(c.p.imgPIcon->picture().pixel(0, 47), 0u) << "the fuchsia ground shows through";

    // Chosen before "Far" so that a picture is there to be cleared; otherwise an empty one would
    // prove nothing.
    c.select(QStringLiteral("Zero"));
    EXPECT_FALSE(c.p.imgPIcon->picture().isNull());
    c.select(QStringLiteral("Far"));
    EXPECT_TRUE(c.p.imgPIcon->picture().isNull()) << "no picture 30 among 22";
    EXPECT_EQ(c.p.lblPName->text(), "Far 2013.01");
    EXPECT_FALSE(c.p.msDownload->isHidden());
    // The pictures are numbered from 0: 22 is one past the last.
    for (const char *name : {"Just past", "Below"}) {
        c.select(QString::fromLatin1(name));
        EXPECT_TRUE(c.p.imgPIcon->picture().isNull()) << name;
        EXPECT_FALSE(c.p.msDownload->isHidden()) << name;
    }
    // An integer outside the range only leaves the picture out. Text that is no integer is
    // reported, as the next test shows.
    EXPECT_TRUE(c.services.dialogsFake.errors.isEmpty());

    c.p.nxMore->clearSelection();
    for (QWidget *w : std::initializer_list<QWidget *>{c.p.imgPIcon, c.p.lblPName, c.p.lblPDetails, c.p.msDownload})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST(CataloguePage, AnIconNumberThatIsNoIntegerIsReportedAndSkipsThePicture)
{
    Catalogue c;
    c.load({row("Shared", "2016.01", "2", "https://share.example/s"), row("Broken", "2015.01", "7b", "")});
    // Brings the share box into view first. "Broken" has no share link and would normally hide it,
    // so a box still visible shows that the bad number skipped that step too.
    c.select(QStringLiteral("Shared"));
    ASSERT_FALSE(c.p.chkShare->isHidden());
    c.select(QStringLiteral("Broken"));
    EXPECT_EQ(c.services.dialogsFake.errors, QStringList{"'7b' is not a valid integer value"});
    EXPECT_TRUE(c.p.imgPIcon->picture().isNull());
    EXPECT_FALSE(c.p.chkShare->isHidden()) << "the share box keeps its state";
    EXPECT_EQ(c.p.lblPName->text(), "Broken 2015.01");
    EXPECT_FALSE(c.p.msDownload->isHidden());
}

TEST(CataloguePage, TheDownloadOpensTheShareLinkOnlyWhenTheBoxShowsTicked)
{
    Catalogue c;
    c.load({row("Shared", "2016.01", "2", "https://share.example/s"), row("Plain", "2015.01", "3", "")});
    // Called directly, since the button is hidden while no row is selected.
    c.p.msDownloadClick();
    EXPECT_TRUE(c.opened().isEmpty()) << "nothing is selected";

    c.select(QStringLiteral("Shared"));
    EXPECT_FALSE(c.p.chkShare->isHidden());
    QTest::mouseClick(c.p.msDownload, Qt::LeftButton);
    c.p.chkShare->setChecked(false);
    QTest::mouseClick(c.p.msDownload, Qt::LeftButton);
    // Ticked again so that on "Plain" only the hidden box can keep the share link from being used.
    c.p.chkShare->setChecked(true);
    c.select(QStringLiteral("Plain"));
    EXPECT_TRUE(c.p.chkShare->isHidden());
    EXPECT_TRUE(c.p.chkShare->isChecked());
    QTest::mouseClick(c.p.msDownload, Qt::LeftButton);
    // One entry for each click: ticked and visible gives the share link, unticked gives the row's
    // own link, and ticked but hidden gives the row's own link again.
    EXPECT_EQ(c.opened(), QStringList({"https://share.example/s|5", "https://go.example/Shared|5",
                                       "https://go.example/Plain|5"}));
}

TEST(CataloguePage, TheShareBoxCaptionFollowsItsTickAcrossRows)
{
    Catalogue c;
    c.load({row("A", "2016.01", "2", "https://share.example/a"), row("B", "2015.01", "3", "https://share.example/b")});
    EXPECT_EQ(c.p.chkShare->text(), "Share :)");
    EXPECT_TRUE(c.p.chkShare->isChecked());
    c.select(QStringLiteral("A"));
    QTest::mouseClick(c.p.chkShare, Qt::LeftButton);
    EXPECT_EQ(c.p.chkShare->text(), "Share :(");
    // The tick belongs to the box and not to the row: unticked on A, it is still unticked on B.
    c.select(QStringLiteral("B"));
    EXPECT_FALSE(c.p.chkShare->isChecked());
    QTest::mouseClick(c.p.msDownload, Qt::LeftButton);
    QTest::mouseClick(c.p.chkShare, Qt::LeftButton);
    EXPECT_EQ(c.p.chkShare->text(), "Share :)");
    EXPECT_EQ(c.opened(), QStringList{"https://go.example/B|5"});
}

TEST(CataloguePage, ATemporaryFileThatCannotBeMadeLeavesTheGridEmpty)
{
    Catalogue c;
    // A folder that already has the file's name keeps the file from being created.
    QDir().mkpath(c.services.pathsFake.temp() + QStringLiteral("more.txt"));
    const QString path = c.services.pathsFake.temp() + QStringLiteral("more.txt");
    EXPECT_THROW(c.p.loadCatalogue(kTitle), vcl::Exception);
    // The folder is still there, so the second call fails in the same way and its message can be
    // read.
    try {
        c.p.loadCatalogue(kTitle);
    } catch (const vcl::Exception &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)));
    }
    EXPECT_EQ(c.p.nxMore->rowCount(), 0);
}
