/*
 * Adds and removes pictures through the tab's buttons, keys and drops, and follows each change
 * through to the end. A change goes into the page's WList, from there into the category file, and
 * a successful addition then reloads the view from that file. The tests therefore compare shown(),
 * WList and the file's bytes, which may differ for paths that name no picture. Answers for the
 * picture dialog are queued before the click that opens it. AlpsHarness gives a loaded category
 * where one is enough; the other tests build their own folder.
 */
#include "tests/wallpaper/pages/WallpaperHarness.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace alearo;

namespace {

// One category "Alps" holding these pictures, selected and loaded.
struct AlpsHarness : WallpaperHarness
{
    // The file is written before start(), which loads the first category it lists. Without names
    // the category exists but is empty, which is not the same as having no category.
    explicit AlpsHarness(const QStringList &pictureNames = {})
    {
        QByteArray file;
        for (const QString &name : pictureNames)
            file += picture(name).toUtf8() + "\r\n";
        category(QStringLiteral("Alps"), file);
        start();
    }
    // Builds the exact bytes the page is expected to write: UTF-8 paths, every one ended by CR LF,
    // the last included. An empty list gives an empty file.
    QByteArray lines(const QStringList &paths) const
    {
        QByteArray out;
        for (const QString &path : paths)
            out += path.toUtf8() + "\r\n";
        return out;
    }
};

} // namespace

TEST(WallpaperPictures, TheDialogAddsEachNewPathOnceAndReloads)
{
    AlpsHarness h({QStringLiteral("a.png")});
    const QString a = h.pictures() + QStringLiteral("a.png");
    const QString b = h.picture(QStringLiteral("b.png"));
    const QString typed = h.pictures() + QStringLiteral("typed-but-missing.png");
    // A.PNG differs from a.png only in case: on Linux another file, so it is
    // added (and hidden, as it does not exist); b chosen twice is added once.
    const QString upper = h.pictures() + QStringLiteral("A.PNG");
    // Four choices add three lines, as the second b is a repeat. The list is sorted without regard
    // to case, and equal names keep their order, so a.png, which was there first, stays ahead of
    // A.PNG.
    h.services.dialogsFake.pictureAnswers.push_back({b, upper, typed, b});
    QTest::mouseClick(h.page->sBitBtn12, Qt::LeftButton);
    ASSERT_EQ(h.services.dialogsFake.pictureOpens.size(), 1);
    EXPECT_TRUE(h.services.dialogsFake.pictureOpens[0].startsWith(QStringLiteral("Browse Picture|Common Graphic Files (")));
    EXPECT_TRUE(h.services.dialogsFake.pictureOpens[0].endsWith(QStringLiteral("|1")));
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines({a, upper, b, typed}));
    EXPECT_EQ(h.shown(), (QStringList{a, b}));   // the names of no file are hidden by the load
    EXPECT_TRUE(h.page->dlgLSC.Files.isEmpty());
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());

    // A cancelled dialog changes nothing, not even the stale line.
    QTest::mouseClick(h.page->sBitBtn12, Qt::LeftButton);
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines({a, upper, b, typed}));
    EXPECT_EQ(h.services.dialogsFake.pictureOpens.size(), 2);
}

TEST(WallpaperPictures, ThePlusKeyRunsTheDialogAndOtherKeysDoNot)
{
    AlpsHarness h;
    const QString p = h.picture(QStringLiteral("p.png"));
    h.services.dialogsFake.pictureAnswers.push_back({p});
    QTest::keyClick(h.page->WPList, Qt::Key_A);
    QTest::keyClick(h.page->WPList, Qt::Key_Minus);
    EXPECT_TRUE(h.services.dialogsFake.pictureOpens.isEmpty());
    QTest::keyClick(h.page->WPList, Qt::Key_Plus);
    EXPECT_EQ(h.services.dialogsFake.pictureOpens.size(), 1);
    EXPECT_EQ(h.shown(), QStringList{p});
}

// Removing index 1 of four moves 3.png into its place, and the selection stays at 1. The next two
// presses take 3.png and then 4.png; the latter was last, so the selection falls back to index 0.
TEST(WallpaperPictures, DeleteRemovesTheSelectedPictureAndSelectsTheNextWithAnyModifier)
{
    AlpsHarness h({QStringLiteral("1.png"), QStringLiteral("2.png"), QStringLiteral("3.png"), QStringLiteral("4.png")});
    const QString d = h.pictures();
    h.page->WPList->setSelectedImage(1);
    QTest::keyClick(h.page->WPList, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(h.shown(), (QStringList{d + QStringLiteral("1.png"), d + QStringLiteral("3.png"), d + QStringLiteral("4.png")}));
    EXPECT_EQ(h.page->WPList->SelectedImage(), 1);
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines(h.shown()));
    QTest::keyClick(h.page->WPList, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(h.page->WPList, Qt::Key_Delete);
    EXPECT_EQ(h.shown(), QStringList{d + QStringLiteral("1.png")});
    EXPECT_EQ(h.page->WPList->SelectedImage(), 0);
    EXPECT_EQ(h.page->WList.Lines(), h.shown());
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines(h.shown()));
    for (const char *name : {"2.png", "3.png", "4.png"})
        EXPECT_TRUE(QFileInfo::exists(d + QString::fromLatin1(name)));   // only the path leaves

    // With nothing selected neither the key nor the button does anything.
    h.page->WPList->setSelectedImage(-1);
    QTest::keyClick(h.page->WPList, Qt::Key_Delete);
    QTest::mouseClick(h.page->sBitBtn13, Qt::LeftButton);
    EXPECT_EQ(h.shown(), QStringList{d + QStringLiteral("1.png")});
    EXPECT_TRUE(h.services.dialogsFake.plains.isEmpty());
}

// Sorting and removing compare names differently. Sorting ignores case, which puts B.png between
// the two b.png lines, while removing needs an exact match. Taking index 1 therefore removes
// indexes 1 and 3 and leaves a.png and B.png.
TEST(WallpaperPictures, RemovingARepeatedPathTakesEveryLineAndThumbnailOfIt)
{
    WallpaperHarness h;
    const QString a = h.picture(QStringLiteral("a.png"));
    const QString b = h.picture(QStringLiteral("b.png"));
    h.category(QStringLiteral("Alps"), b.toUtf8() + "\r\n" + a.toUtf8() + "\r\n"
                                            + h.pictures().toUtf8() + "B.png\r\n" + b.toUtf8() + "\r\n");
    // The category names this file already, but it has to exist before start(), or the load would
    // hide its line.
    const QString upper = h.picture(QStringLiteral("B.png"));
    h.start();
    ASSERT_EQ(h.shown(), (QStringList{a, b, upper, b})) << "equal in any case, the file's order stays";
    h.page->WPList->setSelectedImage(1);
    h.run([](WallpaperPage &p) { p.sBitBtn13Click(); });
    // B.png is another picture: it stays, and takes the removed one's place.
    EXPECT_EQ(h.shown(), (QStringList{a, upper}));
    EXPECT_EQ(h.page->WList.Lines(), (QStringList{a, upper}));
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), a.toUtf8() + "\r\n" + upper.toUtf8() + "\r\n");
    EXPECT_EQ(h.page->WPList->SelectedImage(), 1);
}

TEST(WallpaperPictures, DropsTakeTheAcceptedExtensionsWriteAlwaysAndReload)
{
    AlpsHarness h;
    const QString upper = h.picture(QStringLiteral("a.JPG"));
    const QString text = h.picture(QStringLiteral("b.txt"));
    const QString png = h.picture(QStringLiteral("c.png"));
    // Formats that Qt's readers bring are taken as well.
    const QString tif = h.picture(QStringLiteral("d.tif"));
    // This file holds PNG bytes under another extension. A drop is judged by name alone, as the
    // missing A.jpg shows: it has no content to look at and is taken all the same.
    const QString webp = h.bytesFile(QStringLiteral("e.webp"), fixtures::readFile(png));
    QDir().mkpath(h.pictures() + QStringLiteral("folder.png"));
    const QString folder = h.pictures() + QStringLiteral("folder.png");
    // A.jpg is not a.JPG on Linux: it is taken, and hidden as it is missing.
    const QString missing = h.pictures() + QStringLiteral("A.jpg");
    h.drop({upper, text, png, tif, webp, folder, missing, upper});
    // Eight dropped names give six lines: b.txt is rejected and the second a.JPG is a repeat. The
    // folder passes because of its name, and the reload hides it.
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines({upper, missing, png, tif, webp, folder}));
    EXPECT_EQ(h.shown(), (QStringList{upper, png, tif, webp}));
    EXPECT_TRUE(h.services.dialogsFake.plains.isEmpty());

    // Only rejected names: the file is written all the same and loses the
    // lines of the folder and the missing picture, which name no picture.
    h.drop({text});
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines({upper, png, tif, webp}));
    EXPECT_EQ(h.shown(), (QStringList{upper, png, tif, webp}));
}

TEST(WallpaperPictures, WithNoCategoryADropDoesNothingAndTheButtonsSaySo)
{
    WallpaperHarness h;
    h.start();
    // A drop without a category is ignored silently and must not create the folder, whereas the
    // buttons and the plus key answer with a message, three in all.
    h.drop({h.picture(QStringLiteral("a.png"))});
    EXPECT_FALSE(QFileInfo::exists(h.folder()));
    EXPECT_TRUE(h.services.dialogsFake.plains.isEmpty());
    QTest::mouseClick(h.page->sBitBtn12, Qt::LeftButton);
    QTest::mouseClick(h.page->sBitBtn13, Qt::LeftButton);
    QTest::keyClick(h.page->WPList, Qt::Key_Plus);
    EXPECT_EQ(h.services.dialogsFake.plains, QStringList(3, QStringLiteral("Please Add & Select a Category First!")));
}

TEST(WallpaperPictures, ADropTakenJustBeforeALoadWaitsForItsEnd)
{
    AlpsHarness h({QStringLiteral("1.png"), QStringLiteral("2.png")});
    const QString extra = h.picture(QStringLiteral("3.png"));
    // Unlike h.drop(), this returns with the drop still waiting, so its handler comes due while
    // the load below lets events run.
    h.sendDrop({extra});   // its handler is queued
    int most = 0;
    std::function<void()> watch = [&] {
        // The count is taken before the loading() check, so the call that finds the load finished
        // is counted too.
        most = std::max(most, h.page->WPList->ImageCount());
        if (h.page->loading())
            QTimer::singleShot(0, h.page, watch);
    };
    QTimer::singleShot(0, h.page, watch);
    h.page->SelectCategory();
    EXPECT_EQ(most, 2);   // the load ran as it began
    // Had the drop changed the list halfway through, pictures and lines would no longer match by
    // index.
    EXPECT_EQ(h.shown(), h.page->WList.Lines());
    // The load is over, so the waiting drop is handled now: it adds the third picture, writes the
    // file and reloads.
    QCoreApplication::processEvents();
    EXPECT_EQ(h.page->WPList->ImageCount(), 3);
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), h.lines(h.shown()));
}

TEST(WallpaperPictures, AFailedWriteNamesTheFileAndEndsTheAddition)
{
    AlpsHarness h({QStringLiteral("a.png")});
    const QString a = h.pictures() + QStringLiteral("a.png");
    const QString b = h.picture(QStringLiteral("b.png"));
    // The category file becomes a folder: nothing can replace it.
    QFile::remove(h.file(QStringLiteral("Alps")));
    // A file cannot be renamed over a folder, so the write fails whatever rights the user running
    // the test has.
    QDir().mkpath(h.file(QStringLiteral("Alps")));
    h.services.dialogsFake.pictureAnswers.push_back({b});
    QTest::mouseClick(h.page->sBitBtn12, Qt::LeftButton);
    ASSERT_EQ(h.services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(h.services.dialogsFake.errors[0].startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(h.file(QStringLiteral("Alps")))))
        << h.services.dialogsFake.errors[0].toStdString();
    // After the failure the new path stays in the list in memory, but the view keeps showing what
    // was last loaded. The two differ here on purpose: a reload would have to read the file that
    // could not be written.
    EXPECT_EQ(h.page->WList.Lines(), (QStringList{a, b}));
    EXPECT_EQ(h.shown(), QStringList{a});   // no reload
    EXPECT_TRUE(QFileInfo(h.file(QStringLiteral("Alps"))).isDir());
}

// Selecting a category without a file must still empty the list. If a.png from Alps stayed in it,
// the drop would write that path into Beach as well.
TEST(WallpaperPictures, ACategoryWhoseFileWentAwayNeverTakesInTheLastOnesPaths)
{
    AlpsHarness h({QStringLiteral("a.png")});
    h.category(QStringLiteral("Beach"));
    // Beach was added after start(), so the folder is listed again. The file is removed after
    // that, which leaves an entry in the combo box with nothing behind it.
    h.page->ReadCategory();
    QFile::remove(h.file(QStringLiteral("Beach")));   // gone behind the program's back
    h.page->cmbCat->setCurrentIndex(1);
    h.page->SelectCategory();
    const QString b = h.picture(QStringLiteral("b.png"));
    h.drop({b});
    // The drop creates the missing file anew, with the dropped path as its one line.
    EXPECT_EQ(h.contents(QStringLiteral("Beach")), b.toUtf8() + "\r\n");
    EXPECT_EQ(h.shown(), QStringList{b});
}
