/*
 * Checks how files are read and embedded pictures saved when the folder holds something
 * unexpected. The reading test offers regular files, links, a pipe, a folder, a device and a
 * missing name to one function and compares its result and failure kind. The saving tests write
 * resource streams to picture names, once over a link and once from a second thread while the
 * first thread loads the same names. Each test works in a temporary folder of its own, which is
 * removed when the test ends.
 */
#include "platform/SafeFile.h"
#include "platform/imaging/Jpeg.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TResourceStream.h"
#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <sys/stat.h>

namespace {

// An empty array stands both for an empty file and for one that cannot be opened, so a comparison
// says something only against content that is not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ReadRegularFile, ReadsFilesAndRefusesWhatCouldBlockOrNeverEnd)
{
    QTemporaryDir dir;
    const QString plain = dir.path() + QStringLiteral("/plain.txt");
    const QString pipe = dir.path() + QStringLiteral("/pipe");
    const QString link = dir.path() + QStringLiteral("/link");
    const QString big = dir.path() + QStringLiteral("/big");
    {
        // The inner block closes both files before any read: until then the ten bytes may still
        // sit in the QFile buffer and the file would look empty.
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
        QFile sparse(big);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(11)); // one byte over the limit below
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(plain, link));

    // The kind counts only in rows that expect Failed; elsewhere it is a filler. The same link
    // appears twice, to show that followLinks alone decides between Read and Failed.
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
        // Opening a pipe that has no writer would hang the test instead of failing it, hence a
        // guard for each row.
        const Watchdog watchdog(std::chrono::seconds(10), "reading a file that could block");
        // The limit is inclusive: plain.txt has exactly 10 bytes and is read, the 11 bytes of the
        // sparse file are too many.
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
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("export PATH\n");
    }
    const QString picture = dir.path() + QStringLiteral("/Rock.jpg");
    ASSERT_TRUE(QFile::link(victim, picture));

    const vcl::TResourceStream rock(QStringLiteral("Rock"));
    rock.saveToFile(picture);
    EXPECT_EQ(contents(victim), "export PATH\n");
    EXPECT_FALSE(QFileInfo(picture).isSymLink());
    EXPECT_EQ(contents(picture), rock.bytes());
    // The two entries are the linked file and the picture.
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
    // One full round before the thread starts, so that all three files exist at the first load.
    startGame();

    std::atomic<bool> stop = false;
    // The thread uses the streams, the folder name and the flag by reference, so it must be joined
    // before these locals go out of scope.
    std::thread other([&] {
        while (!stop)
            startGame();
    });
    int loads = 0;
    QStringList failures;
    for (; loads < 1500; ++loads) {
        const QString name = loads % 3 == 0 ? QStringLiteral("Rock.jpg")
                             : loads % 3 == 1 ? QStringLiteral("Paper.jpg")
                                              : QStringLiteral("Scissor.jpg");
        try {
            platform::imaging::loadJpegFile(folder + name);
        } catch (const vcl::Exception &e) {
            // Failures are collected so that the loop always gets to the join below; an exception
            // leaving the test with the thread still joinable would end the program.
            failures << e.message();
        }
    }
    stop = true;
    other.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << loads << " loads failed, first: "
                                    << qPrintable(failures.value(0));
}
