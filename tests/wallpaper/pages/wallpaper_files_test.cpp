// The category files and folder as the tab meets them on disk: links,
// pipes, names whose extension is in upper case, and a folder left open.

#include "tests/support/Watchdog.h"
#include "tests/wallpaper/pages/WallpaperHarness.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace alearo;

namespace {

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

// A category file that is a link is shown through the link; every change to
// it is refused with a message naming it, and the linked file keeps its bytes.
TEST(WallpaperFiles, ALinkedCategoryIsReadButNeverWritten)
{
    WallpaperHarness h;
    const QString a = h.picture(QStringLiteral("a.png"));
    const QString b = h.picture(QStringLiteral("b.png"));
    const QByteArray lines = a.toUtf8() + "\r\n" + b.toUtf8() + "\r\n";
    const QString outside = h.bytesFile(QStringLiteral("profile"), lines);
    QDir().mkpath(h.folder());
    ASSERT_TRUE(QFile::link(outside, h.file(QStringLiteral("Alps"))));
    h.start();
    EXPECT_EQ(h.shown(), (QStringList{a, b}));

    const QString refusal = QStringLiteral("Cannot create file \"%1\". It is a symbolic link, so it is left as it is.")
                                .arg(h.file(QStringLiteral("Alps")));
    h.page->WPList->setSelectedImage(0);
    h.run([](WallpaperPage &p) { p.sBitBtn13Click(); });
    h.drop({h.picture(QStringLiteral("c.png"))});
    EXPECT_EQ(h.services.dialogsFake.errors, QStringList({refusal, refusal}));
    EXPECT_TRUE(QFileInfo(h.file(QStringLiteral("Alps"))).isSymLink());
    EXPECT_EQ(h.contents(QStringLiteral("Alps")), lines);
}

// A pipe swapped in for a category file is never waited on, nor is a link to
// an endless device: the load ends at once and shows nothing.
TEST(WallpaperFiles, APipeOrADeviceAsACategoryNeverHangsTheLoad)
{
    WallpaperHarness h;
    QDir().mkpath(h.folder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(h.file(QStringLiteral("Alps"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), h.file(QStringLiteral("Beach"))));
    const Watchdog watchdog(std::chrono::seconds(20), "loading a pipe or a device as a category");
    h.start();
    h.page->cmbCat->setCurrentIndex(1);
    h.run([](WallpaperPage &p) { p.SelectCategory(); });
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);
    EXPECT_TRUE(h.controlsEnabled());
}

// Holiday.DAT is loaded, changed, removed and renamed as itself: no drop or
// addition makes a Holiday.dat beside it.
TEST(WallpaperFiles, ACategoryKeepsTheFileItWasListedFromWhateverTheCaseOfItsExtension)
{
    WallpaperHarness h;
    const QString a = h.picture(QStringLiteral("a.png"));
    const QString b = h.picture(QStringLiteral("b.png"));
    QDir().mkpath(h.folder());
    const QString listed = h.folder() + QStringLiteral("/Holiday.DAT");
    fixtures::writeFile(listed, a.toUtf8() + "\r\n");
    h.start();
    EXPECT_EQ(h.names(), QStringList{QStringLiteral("Holiday")});
    EXPECT_EQ(h.shown(), QStringList{a});

    h.drop({b});
    h.services.dialogsFake.inputAnswers.push_back(QStringLiteral("Holiday"));
    h.run([](WallpaperPage &p) { p.ctAddClick(); });
    EXPECT_EQ(folderEntries(h.folder()), QStringList{QStringLiteral("Holiday.DAT")});
    EXPECT_EQ(h.names(), QStringList{QStringLiteral("Holiday")});
    EXPECT_EQ(h.shown(), (QStringList{a, b}));

    h.services.dialogsFake.inputAnswers.push_back(QStringLiteral("Trip"));
    h.run([](WallpaperPage &p) { p.ctRenameClick(); });
    EXPECT_EQ(folderEntries(h.folder()), QStringList{QStringLiteral("Trip.DAT")});
    EXPECT_EQ(h.page->cmbCat->currentText(), QStringLiteral("Trip"));
    EXPECT_EQ(h.shown(), (QStringList{a, b}));

    h.services.dialogsFake.confirmAnswers.push_back(true);
    h.run([](WallpaperPage &p) { p.ctRemoveClick(); });
    EXPECT_TRUE(folderEntries(h.folder()).isEmpty());
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty()) << qPrintable(h.services.dialogsFake.errors.join(u'\n'));
}

// The category folder is checked as a private folder: found open to others
// it is closed, and the program's old temporaries in it are removed.
TEST(WallpaperFiles, AnOpenCategoryFolderIsClosedAndAnotherUsersIsRefused)
{
    WallpaperHarness h;
    h.category(QStringLiteral("Alps"));
    ASSERT_EQ(::chmod(QFile::encodeName(h.folder()).constData(), 0777), 0);
    h.start();
    EXPECT_EQ(modeOf(h.folder()), 0700u);
    EXPECT_EQ(h.names(), QStringList{QStringLiteral("Alps")});
    EXPECT_TRUE(h.services.dialogsFake.errors.isEmpty());

    if (::geteuid() != 0)
        return; // only root can give the folder to another user
    ASSERT_EQ(::chown(QFile::encodeName(h.folder()).constData(), 65534, 65534), 0);
    h.run([](WallpaperPage &p) { p.ReadCategory(); });
    EXPECT_EQ(h.services.dialogsFake.errors,
              QStringList{QStringLiteral("The category folder %1 cannot be used: it belongs to another user")
                              .arg(h.folder())});
    EXPECT_TRUE(h.names().isEmpty());
}
