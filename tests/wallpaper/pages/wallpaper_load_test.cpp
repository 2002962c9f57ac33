/*
 * Writes category files to disk, lets the wallpaper tab load them and checks the thumbnails, the
 * line list, the messages and the bytes left behind. Files are made before start(), because
 * start() lists the folder and loads the first category. Later changes on disk show after another
 * SelectCategory(), which returns once the load is over. A load lets events run between pictures,
 * so one test watches it from inside with a timer. Messages and dialogs go to
 * h.services.dialogsFake, which records them and hands out the answers queued beforehand.
 */
#include "platform/imaging/ThumbnailCache.h"
#include "tests/wallpaper/pages/WallpaperHarness.h"

#include <QFileInfo>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace alearo;

// A folder that does not exist is an ordinary state and no error: the list is empty, the index is
// -1 and no message appears. Starting must leave the disk as it was.
TEST(WallpaperLoad, NoCategoryFolderAtStart)
{
    WallpaperHarness h;
    h.start();
    EXPECT_TRUE(h.names().isEmpty());
    EXPECT_EQ(h.page->cmbCat->currentIndex(), -1);
    EXPECT_EQ(h.page->cmbCat->currentText(), QString());
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);
    EXPECT_TRUE(h.controlsEnabled());
    EXPECT_FALSE(QFileInfo::exists(h.folder()));   // only adding a category makes it
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());
}

// The files are made as Beach, Alps, my.best, so the expected order comes from sorting and not
// from creation. The name my.best checks that the last extension alone is cut from a file name.
TEST(WallpaperLoad, TheFirstListedCategoryIsSelectedAndLoadedAtStart)
{
    WallpaperHarness h;
    const QString alps = h.picture(QStringLiteral("alps.png"));
    h.category(QStringLiteral("Beach"), h.picture(QStringLiteral("beach.png")).toUtf8() + "\r\n");
    h.category(QStringLiteral("Alps"), alps.toUtf8() + "\r\n");
    h.category(QStringLiteral("my.best"));
    h.start();
    EXPECT_EQ(h.names(), (QStringList{QStringLiteral("Alps"), QStringLiteral("Beach"), QStringLiteral("my.best")}));
    EXPECT_EQ(h.page->cmbCat->currentIndex(), 0);
    EXPECT_EQ(h.shown(), QStringList{alps});
    EXPECT_FALSE(h.page->WPList->isPlaceholder(0));

    // Setting the index from code loads nothing; the user's pick does.
    h.page->cmbCat->setCurrentIndex(1);
    EXPECT_EQ(h.shown(), QStringList{alps});
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand after the index has moved.
    Q_EMIT h.page->cmbCat->activated(1);
    EXPECT_EQ(h.shown(), QStringList{h.pictures() + QStringLiteral("beach.png")});
}

// Of the eight lines in the file four are shown. The missing picture, the blank line, the folder
// and the path with leading blanks drop out, which leaves c, b, a, c, sorted to a, b, c, c. The
// last line has no line end and still counts.
TEST(WallpaperLoad, SortsHidesStaleLinesKeepsRepeatsAndLeavesTheFileAlone)
{
    WallpaperHarness h;
    const QString b = h.picture(QStringLiteral("b.png"));
    const QString a = h.picture(QStringLiteral("A.png"));
    const QString c = h.picture(QStringLiteral("c.png"));
    QDir().mkpath(h.pictures() + QStringLiteral("folder.png"));
    // Written by hand: out of order, every kind of line end, a repeat, a
    // deleted picture, a blank line, a folder and a path with leading blanks.
    const QByteArray file = c.toUtf8() + "\r" + b.toUtf8() + "\n" + h.pictures().toUtf8() + "gone.png\r\n\r\n"
                            + a.toUtf8() + "\r\n  " + b.toUtf8() + "\r\n" + h.pictures().toUtf8()
                            + "folder.png\r\n" + c.toUtf8();
    h.category(QStringLiteral("Mixed"), file);
    h.start();
    EXPECT_EQ(h.shown(), (QStringList{a, b, c, c}));
    EXPECT_EQ(h.page->WList.Lines(), h.shown());   // picture i records line i
    // The list in memory has lost the stale lines by now, but a load writes nothing back. That is
    // why gone.png can return below.
    EXPECT_EQ(h.contents(QStringLiteral("Mixed")), file);
    EXPECT_TRUE(h.controlsEnabled());

    // A picture that comes back before the next write is shown again.
    h.picture(QStringLiteral("gone.png"));
    h.page->SelectCategory();
    EXPECT_EQ(h.page->WPList->ImageCount(), 5);
}

// A nameless category is valid and sorts first, so start() selects and loads it. The pipe is left
// out of the list, which is why names() holds two entries although the folder holds three.
TEST(WallpaperLoad, EmptyNamelessAndPipeCategories)
{
    WallpaperHarness h;
    const QString p = h.picture(QStringLiteral("p.png"));
    h.category(QStringLiteral("Empty"));
    h.category(QString(), p.toUtf8() + "\r\n");   // the file ".dat"
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. A load that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(h.file(QStringLiteral("Pipe"))).constData(), 0600), 0);
    h.start();
    EXPECT_EQ(h.names(), (QStringList{QString(), QStringLiteral("Empty")}));
    EXPECT_EQ(h.shown(), QStringList{p});

    h.page->cmbCat->setCurrentIndex(1);
    h.page->SelectCategory();
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);
    EXPECT_TRUE(h.controlsEnabled());

    // A pipe under a category's name is no file: the load neither waits on
    // it nor complains.
    h.page->cmbCat->addItem(QStringLiteral("Pipe"));
    // The entry just added follows the nameless one and Empty, so its index is 2. Adding it by
    // hand is needed because listing the folder skips the pipe.
    h.page->cmbCat->setCurrentIndex(2);
    h.page->SelectCategory();
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);
    EXPECT_TRUE(h.controlsEnabled());
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());
}

TEST(WallpaperLoad, DamagedPicturesOfEachKindGetThePlaceholderWithoutAMessage)
{
    WallpaperHarness h;
    QStringList lines;
    const QByteArray png = fixtures::readFile(h.picture(QStringLiteral("whole.png")));
    // Half of the picture is used below as a cut file. With more than 40 bytes the half keeps at
    // least 20, enough for the 8-byte PNG signature, so the file still starts as a PNG.
    ASSERT_GT(png.size(), 40);
    // Entries with zero bytes inside pass their length, because a QByteArray made from a bare char
    // pointer ends at the first zero.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } damaged[] = {
        {"text.jpg", "not a picture at all"},
        {"cut.png", png.left(png.size() / 2)},
        {"head.jpg", QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10)},
        {"zero.gif", QByteArray()},
        {"bad.bmp", QByteArray("BM\xff\xff\xff\x7f\0\0\0\0\x36\0\0\0", 14)},
        {"bad.tiff", QByteArray("II*\0\x08\0\0\0\xff\xff", 10)},
        {"bad.jp2", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12)},
        {"bad.j2k", QByteArray("\xff\x4f\xff\x51\0\x29", 6)},
        // Headers declaring 60 000 x 60 000 pixels.
        {"huge.gif", QByteArray("GIF89a\x60\xea\x60\xea\0\0\0", 13)},
        {"huge.bmp", QByteArray("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x60\xea\0\0\x60\xea\0\0\x01\0\x18\0"
                                "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                54)},
    };
    for (const auto &d : damaged)
        lines << h.bytesFile(QString::fromLatin1(d.name), d.bytes);
    h.category(QStringLiteral("Broken"), lines.join(QStringLiteral("\r\n")).toUtf8());
    h.start();
    // A damaged picture keeps its place in the view, unlike a missing one, whose line is hidden. A
    // lower count would mean that a file was dropped rather than given the placeholder.
    ASSERT_EQ(h.page->WPList->ImageCount(), int(std::size(damaged)));
    // The view is sorted, so index i here is not entry i of the table. The file name in the
    // message tells which kind failed.
    for (int i = 0; i < h.page->WPList->ImageCount(); ++i)
        EXPECT_TRUE(h.page->WPList->isPlaceholder(i)) << h.page->WPList->ImageFileName(i).toStdString();
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());
    EXPECT_TRUE(h.controlsEnabled());
}

// The steps before the load are taken one by one, because start() would load the category before
// the watch is in place.
TEST(WallpaperLoad, DuringALoadTheControlsAreOffAndEveryPictureHasItsName)
{
    WallpaperHarness h;
    QByteArray file;
    for (const char *name : {"1.png", "2.png", "3.png"})
        file += h.picture(QString::fromLatin1(name)).toUtf8() + "\r\n";
    h.category(QStringLiteral("Three"), file);
    h.page->registerWallDrop();
    h.page->ReadCategory();
    h.page->cmbCat->setCurrentIndex(0);

    QStringList seen;
    bool disabledEachTime = true;
    int keysIgnored = 0;
    int dragsRefused = 0;
    // Runs once per picture: each call looks at the load's state and queues the next call, until
    // loading() is false. It is a std::function because the lambda has to name itself. The page is
    // the timer's context, so a call still waiting is dropped if the page is destroyed.
    std::function<void()> watch = [&] {
        if (!h.page->loading())
            return;
        disabledEachTime = disabledEachTime && !h.page->cmbCat->isEnabled() && !h.page->sBitBtn13->isEnabled();
        seen << h.page->WPList->ImageFileName(h.page->WPList->ImageCount() - 1);
        // Keys on the view wait for the load's end.
        h.page->WPList->setSelectedImage(0);
        h.page->WPListKeyDown(Qt::Key_Delete, {});
        h.page->WPListKeyPress(u'+');
        // One name has just been added to seen, so after the k-th picture both counts are k. If
        // Delete had removed the selected picture, the view would be one short.
        keysIgnored += h.page->WPList->ImageCount() == seen.size() ? 1 : 0;
        // So do drags: the view refuses them until the load ends.
        QMimeData data;
        // The dragged file exists and has an accepted extension, so the load is the reason left
        // for refusing it.
        data.setUrls({QUrl::fromLocalFile(h.pictures() + QStringLiteral("1.png"))});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(h.page->WPList->viewport(), &enter);
        dragsRefused += enter.isAccepted() ? 0 : 1;
        QTimer::singleShot(0, h.page, watch);
    };
    QTimer::singleShot(0, h.page, watch);
    h.page->SelectCategory();
    EXPECT_TRUE(disabledEachTime);
    // Equal lists mean that the watch ran exactly once after every picture and found the name
    // already set each time.
    EXPECT_EQ(seen, h.page->WList.Lines());
    EXPECT_EQ(keysIgnored, 3);
    EXPECT_EQ(dragsRefused, 3);
    // The plus key would have opened the picture dialog, so an empty record shows that none of the
    // three presses got through.
    EXPECT_TRUE(h.services.dialogsFake.pictureOpens.isEmpty());
    EXPECT_TRUE(h.controlsEnabled());
    EXPECT_FALSE(h.page->loading());
}

TEST(WallpaperLoad, AnUnreadableCategoryFileIsReportedAndNeverOverwritten)
{
    WallpaperHarness h;
    // One line more than a category takes: refused whole, and never written.
    const QByteArray tooLong(wallpaper::kMaxCategoryLines + 1, '\n');
    h.category(QStringLiteral("Alps"), tooLong);
    h.start();
    ASSERT_EQ(h.services.dialogsFake.errors.size(), 1);
    EXPECT_EQ(h.services.dialogsFake.errors[0],
              QStringLiteral("Cannot open file \"%1\". It holds more than 1000000 lines, the most a category takes.")
                  .arg(h.file(QStringLiteral("Alps"))));
    EXPECT_TRUE(h.controlsEnabled());
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);

    // Adding to a category that could not be read has to be refused. Its list in memory is empty,
    // so a write would replace the whole file with the one new path.
    h.services.dialogsFake.pictureAnswers.push_back({h.picture(QStringLiteral("a.png"))});
    vcl::Application::run([&] { h.page->sBitBtn12Click(); });
    ASSERT_EQ(h.services.dialogsFake.errors.size(), 2);
    EXPECT_EQ(h.services.dialogsFake.errors[1],
              QStringLiteral("The category \"Alps\" was not changed: its file could not be read."));
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), tooLong);
}

// Thirteen pictures, with indexes 0 to 12, make rows of five: index 4 ends the first row and index
// 5 starts the second, right below index 0.
TEST(WallpaperLook, TheTabShowsItsRowsAndFiveThumbnailsToARow)
{
    // In the program's own look, as the window shows it.
    QFile style(QStringLiteral(":/style/alearo.qss"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    // The style sheet belongs to the whole application and would change later tests. The
    // destructor takes it off even when an ASSERT leaves early, and, being declared before the
    // harness, it runs after the page is gone.
    const struct Unstyle {
        ~Unstyle() { qApp->setStyleSheet(QString()); }
    } unstyle;
    WallpaperHarness h;
    QByteArray file;
    const QColor colours[] = {Qt::darkBlue, Qt::darkGreen, Qt::darkRed, Qt::darkYellow, Qt::darkMagenta, Qt::gray};
    for (int i = 0; i < 12; ++i)
        file += h.picture(QStringLiteral("%1.png").arg(i), colours[i % 6]).toUtf8() + "\r\n";
    file += h.bytesFile(QStringLiteral("broken.jpg"), "no picture").toUtf8() + "\r\n";
    h.category(QStringLiteral("Mountains"), file);
    h.category(QStringLiteral("Beach"));
    h.pages->resize(635, 490);   // the size of the tab in the window
    h.start();
    // Beach sorts before Mountains and was loaded by start(), so the full category has index 1.
    h.page->cmbCat->setCurrentIndex(1);
    h.page->SelectCategory();
    h.page->WPList->setSelectedImage(2);
    const QImage shot = h.pages->grab().toImage();
    // The picture is saved for people to look at when the variable is set. The checks below read
    // the widgets' geometry and do not depend on it.
    if (const QString dir = qEnvironmentVariable("ALEARO_SHOT_DIR"); !dir.isEmpty())
        shot.save(dir + QStringLiteral("/wallpaper-tab.png"));

    const QRect view = h.page->WPList->geometry();
    const QRect combo = h.page->cmbCat->geometry();
    EXPECT_LT(h.page->Label52->geometry().right(), combo.left());
    EXPECT_LT(combo.right(), h.page->ctAdd->geometry().left());
    EXPECT_LT(combo.bottom(), h.page->Label53->geometry().top());
    EXPECT_LT(h.page->Label53->geometry().bottom(), view.top());
    EXPECT_LT(view.bottom(), h.page->sBitBtn12->geometry().top());
    EXPECT_LT(h.page->sBitBtn12->geometry().right(), h.page->rotationPanel->geometry().left());
    EXPECT_GE(h.page->rotationPanel->height(), 70);
    EXPECT_GT(view.height(), 250);
    const QRect fifth = h.page->WPList->thumbnailRect(4);
    EXPECT_EQ(h.page->WPList->thumbnailRect(5).left(), h.page->WPList->thumbnailRect(0).left());
    EXPECT_LE(fifth.right(), h.page->WPList->viewport()->width());
    EXPECT_GT(fifth.width(), 100);
    EXPECT_TRUE(h.page->WPList->isPlaceholder(12));   // "broken.jpg" sorts last
    EXPECT_TRUE(h.page->Label53->font().bold());
}

// Colour tells where a thumbnail came from: the picture is dark cyan, and the entry planted in the
// cache is yellow.
TEST(WallpaperLoad, ThumbnailsComeFromTheDesktopsCacheWhileItMatchesThePicture)
{
    WallpaperHarness h;
    const QString p = h.picture(QStringLiteral("p.png"), Qt::darkCyan);
    h.category(QStringLiteral("Alps"), p.toUtf8() + "\r\n");
    h.start();
    // A second cache object on the same folder sees what the page stored, since the entries are
    // files.
    const platform::imaging::ThumbnailCache cache(h.services.paths().thumbnailCacheDir());
    ASSERT_FALSE(cache.cached(p).isNull());   // the first load stored it
    // A thumbnail shows what is in a private picture, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(cache.entryPath(p)).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // A cached thumbnail of another colour shows that the next load took it.
    QImage marked(48, 32, QImage::Format_RGB32);
    marked.fill(Qt::yellow);
    ASSERT_TRUE(cache.store(p, marked));
    h.page->SelectCategory();
    EXPECT_EQ(h.page->WPList->thumbnail(0).pixelColor(5, 5), QColor(Qt::yellow));

    // Once the picture changes, the cached one is stale and the picture is read.
    QFile file(p);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The time moves one hour back while the bytes stay the same. An entry must therefore match
    // the picture's time exactly: a check for pictures newer than the entry would still show
    // yellow.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    h.page->SelectCategory();
    EXPECT_EQ(h.page->WPList->thumbnail(0).pixelColor(5, 5), QColor(Qt::darkCyan));
}
