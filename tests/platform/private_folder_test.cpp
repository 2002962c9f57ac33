/*
 * Checks how the program gets folders that only its user can enter, first from made-up stat values
 * and then on real folders. The pure judgement takes an owner and a mode and answers use, tighten
 * or refuse. The later tests make a folder, open it up, or put a file, a link or another user's
 * entry in the way, and look at the path returned, the mode left behind or the exception raised.
 * Cases that need an entry owned by someone else run only as root.
 */
#include "platform/PrivateFolder.h"
#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using platform::FolderVerdict;

namespace {

// The ids are only compared with each other, so no such accounts need to exist.
constexpr uid_t kMe = 1000;
constexpr uid_t kOther = 1001;

// Fields other than mode and owner stay zero, so a verdict here can rest on those two alone.
struct stat statOf(mode_t mode, uid_t owner)
{
    struct stat st {};
    st.st_mode = mode;
    st.st_uid = owner;
    return st;
}

// Uses lstat, so a link gives its own mode and not its target's. The mask drops the file type and
// keeps the permission, set-id and sticky bits. A path that does not exist gives 0, which no check
// here accepts.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(PrivateFolder, JudgesWhatItFindsFromItsStatValues)
{
    // The owner and the type come before the mode: a folder of one's own with loose or extra bits,
    // such as 0755 or 01770, is tightened, while a perfectly closed 0700 folder is refused when
    // another user, even root, owns it.
    const struct
    {
        mode_t mode;
        uid_t owner;
        FolderVerdict verdict;
    } cases[] = {
        {S_IFDIR | 0700, kMe, FolderVerdict::Use},
        {S_IFDIR | 0755, kMe, FolderVerdict::Tighten},
        {S_IFDIR | 0777, kMe, FolderVerdict::Tighten},
        {S_IFDIR | 01770, kMe, FolderVerdict::Tighten},
        {S_IFDIR | 0700, kOther, FolderVerdict::Refuse}, // taken by another user
        {S_IFDIR | 0777, kOther, FolderVerdict::Refuse},
        {S_IFDIR | 0700, 0, FolderVerdict::Refuse},
        {S_IFLNK | 0777, kMe, FolderVerdict::Refuse},
        {S_IFREG | 0600, kMe, FolderVerdict::Refuse},
    };
    for (const auto &c : cases) {
        const platform::FolderCheck check = platform::judgePrivateFolder(statOf(c.mode, c.owner), kMe);
        EXPECT_EQ(check.verdict, c.verdict) << std::oct << c.mode << std::dec << " owner " << c.owner;
        // A reason is given exactly when the verdict is Refuse.
        EXPECT_EQ(check.reason.isEmpty(), c.verdict != FolderVerdict::Refuse);
    }
    // Only the owner counts here, not the type: a link of one's own is not foreign, but another
    // user's link or root's plain file is.
    EXPECT_FALSE(platform::isForeignEntry(statOf(S_IFLNK | 0777, kMe), kMe));
    EXPECT_TRUE(platform::isForeignEntry(statOf(S_IFLNK | 0777, kOther), kMe));
    EXPECT_TRUE(platform::isForeignEntry(statOf(S_IFREG | 0600, 0), kMe));
}

TEST(PrivateFolder, IsMadeClosedAndRefusedWhenNotAFolder)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/alearo");
    EXPECT_EQ(platform::ensurePrivateFolder(path, QStringLiteral("temporary folder")), path + u'/');
    EXPECT_EQ(modeOf(path), 0700u);
    ::chmod(QFile::encodeName(path).constData(), 0777);
    EXPECT_EQ(platform::ensurePrivateFolder(path, QStringLiteral("temporary folder")), path + u'/');
    EXPECT_EQ(modeOf(path), 0700u) << "a folder found open is closed again";

    // The link leads to a folder that was accepted just above, so being a link is the only ground
    // for refusing it.
    ASSERT_TRUE(QFile::link(path, dir.path() + QStringLiteral("/link")));
    EXPECT_THROW(platform::ensurePrivateFolder(dir.path() + QStringLiteral("/link"), QStringLiteral("temporary folder")), vcl::Exception);
    QFile plain(dir.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_THROW(platform::ensurePrivateFolder(plain.fileName(), QStringLiteral("temporary folder")), vcl::Exception);
}

// The usual folder is taken, or someone else planted a link in it while it
// stood open: the folder is not used, and the game gets a fresh folder of its
// own beside it for the rest of the run.
TEST(PrivateTempFolder, FallsBackToAFreshFolderWhenTheUsualOneIsRefused)
{
    const struct
    {
        const char *what;
        bool needsRoot;
        // Gets the path of the usual folder and puts something there that must make it unusable.
        std::function<void(const QString &)> spoil;
    } cases[] = {
        {"a file in its place", false,
         [](const QString &usual) {
             QFile taken(usual);
             EXPECT_TRUE(taken.open(QIODevice::WriteOnly));
         }},
        {"another user's link inside", true,
         [](const QString &usual) {
             EXPECT_TRUE(QDir().mkpath(usual));
             const QString planted = usual + QStringLiteral("/Rock.jpg");
             EXPECT_TRUE(QFile::link(QDir::homePath() + QStringLiteral("/.bashrc"), planted));
             // lchown changes the owner of the link itself. A plain chown would follow it and give
             // away the real .bashrc of whoever runs the test.
             EXPECT_EQ(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue; // only root can make an entry another user owns
        QTemporaryDir dir;
        const QString usual = dir.path() + QStringLiteral("/alearo-7");
        // Must run before path() is first called, so that the usual folder is already spoilt when
        // it is looked at.
        c.spoil(usual);

        platform::PrivateTempFolder temp;
        const QString chosen = temp.path(dir.path(), QStringLiteral("alearo-7"));
        // The fresh name is the usual one plus a dash and a further part, so it stays beside the
        // usual folder.
        EXPECT_TRUE(chosen.startsWith(usual + u'-')) << qPrintable(chosen);
        EXPECT_TRUE(chosen.endsWith(u'/'));
        EXPECT_EQ(modeOf(chosen), 0700u);
        // A second call must give the same folder, or files saved earlier in the run would no
        // longer be found.
        EXPECT_EQ(temp.path(dir.path(), QStringLiteral("alearo-7")), chosen);
    }

    QTemporaryDir dir;
    platform::PrivateTempFolder fine;
    EXPECT_EQ(fine.path(dir.path(), QStringLiteral("alearo-8")), dir.path() + QStringLiteral("/alearo-8/"));
}

// The data folder holds the categories: found open to everyone it is closed,
// its parents are made, old temporaries of the program go, and another
// user's folder is refused with a message naming it.
TEST(DataFolder, IsMadeClosedClearedAndRefusedWhenAnotherUsersFolder)
{
    QTemporaryDir dir;
    // Neither "share" nor "Alearo" exists yet, so the parent has to be made as well.
    const QString path = dir.path() + QStringLiteral("/share/Alearo");
    EXPECT_EQ(platform::ensureDataFolder(path), path + u'/');
    EXPECT_EQ(modeOf(path), 0700u);

    ::chmod(QFile::encodeName(path).constData(), 0777);
    platform::FileFailure failure;
    const QString leftover = path + QStringLiteral("/.alearo-abc123");
    ASSERT_TRUE(platform::replaceFile(leftover, "x", 0600, false, failure));
    // Sets both the access and the modification time ten minutes back, because a temporary that is
    // still young is left alone as possibly in use.
    const struct timespec old[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), old, 0), 0);
    EXPECT_EQ(platform::ensureDataFolder(path), path + u'/');
    EXPECT_EQ(modeOf(path), 0700u) << "a data folder found open is closed again";
    EXPECT_FALSE(QFileInfo::exists(leftover)) << "an old temporary is removed";

    if (::geteuid() != 0)
        return; // only root can give a folder to another user
    // Root could still write to this folder after the change, so only a check of the owner can
    // refuse it.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    try {
        platform::ensureDataFolder(path);
        ADD_FAILURE() << "another user's data folder was used";
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The data folder %1 cannot be used: it belongs to another user").arg(path));
    }
}
