/*
 * Tests the file helpers that other code relies on for reading without blocking and for replacing
 * a file in one step. A replacement is written under a temporary name and takes the target's place
 * only on commit, so a reader sees either the old file or the new one, and a link at the target is
 * itself replaced. The tests cover bounded reads, pictures saved while another thread loads them,
 * the streaming replacer, and the removal of temporaries that an earlier run left.
 */
#include "platform/SafeFile.h"
#include "platform/imaging/Jpeg.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TResourceStream.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {


} // namespace

TEST(ReadRegularFile, ReadsFilesAndRefusesWhatCouldBlockOrNeverEnd)
{
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/plain.txt");
    const QString pipe = dir.path() + QStringLiteral("/pipe");
    const QString link = dir.path() + QStringLiteral("/link");
    const QString big = dir.path() + QStringLiteral("/big");
    // Exactly ten bytes, the limit passed below, so a file that just reaches the limit must still
    // be read whole.
    fixtures::writeFile(plain, "0123456789");
    {
        QFile sparse(big);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(11)); // one byte over the limit below
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(plain, link));

    // The kind is left as {} where the result is Read or Missing, because it is compared only for
    // Failed. A file that is absent is reported as Missing and not as a failure.
    const struct
    {
        QString path;
        bool followLinks;
        platform::ReadResult result;
        platform::FileFailure::Kind kind;
    } cases[] = {
        {plain, false, platform::ReadResult::Read, {}},
        {link, true, platform::ReadResult::Read, {}},
        {link, false, platform::ReadResult::Failed, platform::FileFailure::Link},
        {pipe, true, platform::ReadResult::Failed, platform::FileFailure::NotRegular},
        {dir.path(), true, platform::ReadResult::Failed, platform::FileFailure::NotRegular},
        {QStringLiteral("/dev/zero"), true, platform::ReadResult::Failed, platform::FileFailure::NotRegular},
        {big, true, platform::ReadResult::Failed, platform::FileFailure::TooLarge},
        {dir.path() + QStringLiteral("/gone"), true, platform::ReadResult::Missing, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        QByteArray bytes;
        platform::FileFailure failure;
        // A pipe without a writer could block the read and /dev/zero would never end it, so each
        // case gets ten seconds at most.
        const Watchdog watchdog(std::chrono::seconds(10), "reading a file that could block");
        EXPECT_EQ(platform::readRegularFile(c.path, 10, c.followLinks, bytes, failure), c.result);
        if (c.result == platform::ReadResult::Read) {
            EXPECT_EQ(bytes, "0123456789");
        }
        if (c.result == platform::ReadResult::Failed) {
            EXPECT_EQ(failure.kind, c.kind);
            EXPECT_FALSE(failure.reason.isEmpty());
        }
    }
}

// A link planted at a picture's name is replaced by the picture; what it
// pointed to stays as it was.
TEST(ResourceStream, SavingReplacesALinkInsteadOfWritingThroughIt)
{
    QTemporaryDir dir;
    const QString victim = dir.path() + QStringLiteral("/bashrc");
    fixtures::writeFile(victim, "export PATH\n");
    const QString picture = dir.path() + QStringLiteral("/Rock.jpg");
    ASSERT_TRUE(QFile::link(victim, picture));

    const vcl::TResourceStream rock(QStringLiteral("Rock"));
    rock.saveToFile(picture);
    EXPECT_EQ(fixtures::readFile(victim), "export PATH\n");
    EXPECT_FALSE(QFileInfo(picture).isSymLink());
    EXPECT_EQ(fixtures::readFile(picture), rock.bytes());
    // The two entries are the old file and the picture.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2) << "no fresh name is left behind";
}

// Two copies of the program share the temporary folder: while one starts
// game after game, the other's ticks keep loading the same picture files and
// must always find a whole picture.
TEST(ResourceStream, AnotherCopyStartingGamesNeverLeavesAHalfPicture)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const vcl::TResourceStream rock(QStringLiteral("Rock")), paper(QStringLiteral("Paper")),
        scissor(QStringLiteral("Scissor"));
    auto startGame = [&] {
        rock.saveToFile(folder + QStringLiteral("Rock.jpg"));
        scissor.saveToFile(folder + QStringLiteral("Scissor.jpg"));
        paper.saveToFile(folder + QStringLiteral("Paper.jpg"));
    };
    // All three pictures must exist before the first load, or an early load would fail for want of
    // a file.
    startGame();

    // Written by this thread and read by the other, so it has to be atomic.
    std::atomic<bool> stop = false;
    std::thread other([&] {
        while (!stop)
            startGame();
    });
    int loads = 0;
    QStringList failures;
    for (; loads < 1500; ++loads) {
        // Takes the three pictures in turn, so 1500 loads read each of them 500 times.
        const QString name = loads % 3 == 0 ? QStringLiteral("Rock.jpg")
                             : loads % 3 == 1 ? QStringLiteral("Paper.jpg")
                                              : QStringLiteral("Scissor.jpg");
        try {
            platform::imaging::loadJpegFile(folder + name);
        } catch (const vcl::Exception &e) {
            // Failures are gathered and checked after the join. Leaving the test while the thread
            // still runs would destroy a joinable std::thread, which ends the whole process.
            failures << e.message();
        }
    }
    stop = true;
    // The thread uses the folder and the streams of this function, so it must have ended before
    // they are destroyed.
    other.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << loads << " loads failed, first: "
                                    << qPrintable(failures.value(0));
}

namespace {

// Hidden entries are listed because the program's temporaries begin with a dot; without that flag
// a forgotten one would go unseen. Sorting by name lets the result be compared with a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Moves the access and modification times back by the seconds given. With AT_SYMLINK_NOFOLLOW a
// link gets the age itself and its target keeps its own. The function returns void because an
// ASSERT inside it leaves by a plain return, and that ends only this helper, not the test.
void setAge(const QString &path, int seconds)
{
    const struct timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

} // namespace

// Streamed in pieces, written out of order, and committed over a planted
// link: the link goes, what it pointed at stays, and nothing is left beside it.
TEST(FileReplacer, StreamsAFileInPlaceOfALinkAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    const QString victim = dir.path() + QStringLiteral("/profile");
    const QString target = dir.path() + QStringLiteral("/picture.bmp");
    platform::FileFailure failure;
    ASSERT_TRUE(platform::replaceFile(victim, "keep me\n", 0644, false, failure));
    ASSERT_TRUE(QFile::link(victim, target));

    platform::FileReplacer file(target);
    ASSERT_TRUE(file.open(failure)) << qPrintable(failure.reason);
    // The size is set first and the halves are then written back to front: "def" at offset 3,
    // "abc" at offset 0, which together must read "abcdef".
    ASSERT_TRUE(file.resize(6, failure));
    ASSERT_TRUE(file.writeAt(3, "def", 3, failure));
    ASSERT_TRUE(file.writeAt(0, "abc", 3, failure));
    // The target is still the link at this point, so reading it shows the victim's text.
    EXPECT_EQ(fixtures::readFile(target), "keep me\n") << "nothing shows before the commit";
    ASSERT_TRUE(file.commit(0640, true, failure)) << qPrintable(failure.reason);

    EXPECT_EQ(fixtures::readFile(victim), "keep me\n");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(fixtures::readFile(target), "abcdef");
    struct stat st {};
    // lstat looks at the entry itself, so the mode checked is that of the new file and not of
    // something it points to.
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("picture.bmp"), QStringLiteral("profile")}));
}

TEST(FileReplacer, AFileNeverCommittedLeavesTheOldOneAndNoTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/WallCat.dat");
    platform::FileFailure failure;
    ASSERT_TRUE(platform::replaceFile(target, "old\r\n", 0600, false, failure));
    {
        // The inner block ends without a commit, so the destructor has to drop the temporary
        // before the folder is listed.
        platform::FileReplacer file(target);
        ASSERT_TRUE(file.open(failure));
        ASSERT_TRUE(file.write("new", 3, failure));
    }
    EXPECT_EQ(fixtures::readFile(target), "old\r\n");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("WallCat.dat")});

    // A folder that is gone fails the open with the system's words.
    platform::FileReplacer lost(dir.path() + QStringLiteral("/gone/x.dat"));
    EXPECT_FALSE(lost.open(failure));
    EXPECT_EQ(failure.reason, platform::systemReason(ENOENT));
}

// Only the program's own names, regular files of this user, older than the
// age given, are removed; a link of such a name is not followed or removed.
TEST(RemoveLeftovers, ClearsOnlyOldTemporariesOfTheProgram)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    platform::FileFailure failure;
    // The age is set after the file is written, because writing gives it the current time.
    const auto make = [&](const QString &name, int age) {
        ASSERT_TRUE(platform::replaceFile(folder + u'/' + name, "x", 0600, false, failure));
        setAge(folder + u'/' + name, age);
    };
    // This one has the right prefix and is 120 seconds old, so it is the only file that may go.
    // Each of the others misses one condition: the next is only 10 seconds old, and the two after
    // it lack the prefix, a leading dot alone not being enough.
    make(QStringLiteral(".alearo-old123"), 120);
    make(QStringLiteral(".alearo-young1"), 10);
    make(QStringLiteral("Holiday.dat"), 120);
    make(QStringLiteral(".hidden"), 120);
    // The link has a matching name and gets a matching age, so only its being a link protects it.
    // Holiday.dat must survive as well, which shows that the link was not followed.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/Holiday.dat"), folder + QStringLiteral("/.alearo-link12")));
    setAge(folder + QStringLiteral("/.alearo-link12"), 120);

    platform::removeLeftovers(folder);
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral(".alearo-link12"), QStringLiteral(".alearo-young1"),
                                            QStringLiteral(".hidden"), QStringLiteral("Holiday.dat")}));
}
