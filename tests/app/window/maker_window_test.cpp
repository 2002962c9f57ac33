/*
 * Drives the real main window through mouse clicks, with fake services recording the errors, links
 * and dialogs it produces. Each test builds its own MakerWindow, so no state passes between them.
 * Covered are loading the catalogue, with and without a writable file, moving between pages, and
 * the About box.
 */
#include "app/Alearo_Main.h"
#include "maker/Alearo_About.h"
#include "maker/CataloguePage.h"
#include "maker/ContributorPage.h"
#include "maker/SupportPage.h"
#include "platform/vcl/Application.h"
#include "tests/support/WindowHarness.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using alearo::TfrmAlearo;

namespace {

struct MakerWindow : WindowHarness
{
    // A directory made under the catalogue file's name keeps a file of that name from being
    // created, which brings about the failure without touching permissions.
    explicit MakerWindow(bool blockCatalogueFile = false)
        : WindowHarness([blockCatalogueFile](fakes::FakeServices &s) {
            if (blockCatalogueFile)
                QDir().mkpath(s.pathsFake.temp() + QStringLiteral("more.txt"));
        })
    {
    }
};

} // namespace

TEST(MakerWindow, TheFirstActivationLoadsTheCatalogueWithoutTheProgramsOwnRow)
{
    MakerWindow w;
    vcl::TNextGrid *grid = w.frm->cataloguePage->nxMore;
    // Stops the test on a wrong count; with an empty grid the loop below would pass without
    // checking anything.
    ASSERT_EQ(grid->rowCount(), 21);
    for (int r = 0; r < grid->rowCount(); ++r)
        EXPECT_NE(grid->cellText(maker::CataloguePage::nxSName, r), w.frm->title->Caption());
    EXPECT_EQ(grid->sortedColumn(), maker::CataloguePage::NxTextColumn2);
    EXPECT_FALSE(grid->sortedAscending());
    EXPECT_TRUE(w.services.dialogsFake.errors.isEmpty());
}

TEST(MakerWindow, ACatalogueFileThatCannotBeMadeIsReportedAndTheWindowRunsOn)
{
    MakerWindow w(true);
    // An assertion, because the next check reads the first entry. Only the start of the message is
    // compared, up to the full stop after the file name.
    ASSERT_EQ(w.services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(w.services.dialogsFake.errors[0].startsWith(
        QStringLiteral("Cannot create file \"%1more.txt\". ").arg(w.services.pathsFake.temp())));
    EXPECT_EQ(w.frm->cataloguePage->nxMore->rowCount(), 0);
    QTest::mouseClick(w.frm->sbMore, Qt::LeftButton);
    EXPECT_EQ(w.frm->PC1->ActivePage(), w.frm->shtMore);
}

TEST(MakerWindow, TheContributorListAndBackLeaveTheSideMenuAsItWas)
{
    MakerWindow w;
    TfrmAlearo &f = *w.frm;
    QTest::mouseClick(f.spdSupport, Qt::LeftButton);
    QTest::mouseClick(f.supportPage->sBitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.PC1->ActivePage(), f.shtContrib);
    EXPECT_EQ(f.contributorPage->nxContributor->rowCount(), 7);
    // The contributor list is reached from the support page, so the support button has to stay
    // down both there and after going back.
    EXPECT_EQ(w.downButtons(), QList<vcl::TBitBtn *>{f.spdSupport});
    QTest::mouseClick(f.contributorPage->btnHTSU, Qt::LeftButton);
    EXPECT_EQ(f.PC1->ActivePage(), f.shtSU);
    EXPECT_EQ(w.downButtons(), QList<vcl::TBitBtn *>{f.spdSupport});
    EXPECT_FALSE(f.PC1->tabBar()->isVisible());
}

TEST(MakerWindow, TheHomeButtonOpensTheHomeLink)
{
    MakerWindow w;
    QTest::mouseClick(w.frm->btnHome, Qt::LeftButton);
    // Comparing the whole list also catches a link opened twice.
    EXPECT_EQ(w.services.shellFake.opened, QStringList{"https://go.qelvar.example/home|1"});
}

TEST(MakerWindow, NoPageOfTheWindowIsEmpty)
{
    MakerWindow w;
    // Goes through all sheets without showing them. Only direct children count, and a failure
    // names the sheet.
    for (vcl::TTabSheet *sheet : w.frm->PC1->sheets())
        EXPECT_FALSE(sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            << qPrintable(sheet->objectName());
}

TEST(MakerWindow, TheAboutButtonShowsANewBoxEachTimeOnItsFirstTab)
{
    MakerWindow w;
    QStringList tabsSeen;
    // Set before the clicks, since it acts as the user while the box is being shown. The cast
    // relies on this test opening no other dialog.
    w.services.dialogsFake.onModal = [&](QDialog &dialog) {
        auto &box = static_cast<maker::TfrmAlearoAbout &>(dialog);
        tabsSeen << box.PageControl1->ActivePage()->objectName();
        QTest::mouseClick(box.Label7, Qt::LeftButton, {}, box.Label7->rect().center());
        // Leaves the box on its second tab before closing it. A box that was kept and shown again
        // would then open there, and tabsSeen would no longer read TabSheet1 twice.
        box.PageControl1->setActivePage(box.TabSheet2);
        QTest::mouseClick(box.Button1, Qt::LeftButton);
        EXPECT_FALSE(box.isVisible()) << "Close ends the showing";
    };
    QTest::mouseClick(w.frm->btnAbout, Qt::LeftButton);
    QTest::mouseClick(w.frm->btnAbout, Qt::LeftButton);
    EXPECT_EQ(w.services.dialogsFake.modals, QStringList({"frmAlearoAbout", "frmAlearoAbout"}));
    EXPECT_EQ(tabsSeen, QStringList({"TabSheet1", "TabSheet1"}));
    EXPECT_EQ(w.services.shellFake.opened, QStringList({"https://qelvar.example/|5", "https://qelvar.example/|5"}));
    EXPECT_TRUE(w.frm->findChildren<maker::TfrmAlearoAbout *>().isEmpty()) << "each box is freed after its showing";
}
