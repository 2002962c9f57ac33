#include "app/Alearo_Main.h"
#include "maker/CataloguePage.h"
#include "maker/ContributorPage.h"
#include "maker/SupportPage.h"
#include "platform/vcl/Application.h"
#include "tests/fakes/FakeServices.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using alearo::TfrmAlearo;

namespace {

struct MakerWindow
{
    fakes::FakeServices services;
    std::unique_ptr<TfrmAlearo> frm;

    explicit MakerWindow(bool blockCatalogueFile = false)
    {
        if (blockCatalogueFile)
            QDir().mkpath(services.pathsFake.temp() + QStringLiteral("more.txt"));
        vcl::Application::setDefaultHandler([this](const QString &m) { services.dialogsFake.errors << m; });
        frm = std::make_unique<TfrmAlearo>(services);
        frm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    ~MakerWindow() { vcl::Application::setDefaultHandler({}); }

    QList<vcl::TBitBtn *> downButtons() const
    {
        QList<vcl::TBitBtn *> down;
        for (vcl::TBitBtn *b : frm->ScrollBox2->findChildren<vcl::TBitBtn *>())
            if (b->Down())
                down << b;
        return down;
    }
};

} // namespace

TEST(MakerWindow, TheFirstActivationLoadsTheCatalogueWithoutTheProgramsOwnRow)
{
    MakerWindow w;
    vcl::TNextGrid *grid = w.frm->cataloguePage->nxMore;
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
    EXPECT_EQ(w.services.shellFake.opened, QStringList{"https://go.qelvar.example/home|1"});
}

TEST(MakerWindow, NoPageOfTheWindowIsEmpty)
{
    MakerWindow w;
    for (vcl::TTabSheet *sheet : w.frm->PC1->sheets())
        EXPECT_FALSE(sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            << qPrintable(sheet->objectName());
}
