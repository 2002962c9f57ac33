/*
 * Tests a registry kept as a text file, from the parser up to two processes writing at once.
 * RegistryFile turns text into values and back in memory; FileRegistry wraps it in a locked read,
 * change and replace of the file on disk. The tests read results back from the file itself rather
 * than from the object that wrote them. The refusal cases compare inode and size before and after,
 * to show that nothing at the path was touched.
 */
#include "platform/FileRegistry.h"
#include "platform/RegistryFile.h"
#include "platform/vcl/Exception.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileRegistry;
using platform::RegistryFile;

namespace {

const QString kKey = QStringLiteral("Software\\Qelvar");
const QString kName = QStringLiteral("56");

// Parses the file afresh on each call, so it sees what is on disk and not what a FileRegistry may
// hold in memory.
QString valueIn(const QString &path, const QString &name = kName)
{
    return RegistryFile::parse(fixtures::readFile(path)).value(kKey, name);
}

// The message of the refusal a write raises, or "" when it is not refused.
QString refusalOf(FileRegistry &registry, const QString &value)
{
    // Only vcl::Exception counts as a refusal; any other exception goes on to fail the test.
    try {
        registry.writeString(kKey, kName, value);
    } catch (const vcl::Exception &e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(RegistryFile, WritesReadableTextAndReadsItBack)
{
    RegistryFile hive;
    hive.setString(kKey, kName, QStringLiteral("/opt/a \"b\"\\c\r"));
    const QByteArray text = hive.serialize();
    EXPECT_TRUE(text.contains("[Software\\Qelvar]\n\"56\"=\"/opt/a \\\"b\\\"\\\\c\\r\"\n")) << text.constData();
    const RegistryFile back = RegistryFile::parse(text);
    // The key is asked for in lower case on purpose: key names match whatever their case.
    EXPECT_EQ(back.value(QStringLiteral("software\\qelvar"), kName), "/opt/a \"b\"\\c\r");
    // Reading and writing again without a change gives the same bytes.
    EXPECT_EQ(back.serialize(), text);
}

// Only the line of the value set is written anew; every other line keeps its
// bytes: text that is not UTF-8, CRs, lines it cannot read.
TEST(RegistryFile, RewritesOnlyTheValueItSets)
{
    const QByteArray before = "; notes \xff\xfe\r\n"
                              "[Control Panel\\desktop]\r\n"
                              "\"Wallpaper\"=\"/w\xe9.bmp\"\r\n"
                              "\"Style\"=\"2\"\r\n"
                              "garbage = here\n"
                              "[Software\\Qelvar]\r\n"
                              "\"56\"=\"/old\"\r\n"
                              "\"57\"=\"/other\"\n";
    RegistryFile hive = RegistryFile::parse(before);
    EXPECT_EQ(hive.value(QStringLiteral("Control Panel\\desktop"), QStringLiteral("Style")), "2");
    hive.setString(kKey, kName, QStringLiteral("/new"));
    // The expected text is the input with a single line exchanged. That line keeps its CRLF, and
    // the last line keeps its bare LF.
    QByteArray expected = before;
    expected.replace("\"56\"=\"/old\"\r\n", "\"56\"=\"/new\"\r\n");
    EXPECT_EQ(hive.serialize(), expected);

    // A new name goes at the end of its own section, after the unreadable line and before the next
    // header. Put anywhere past that header it would belong to the wrong key.
    hive.setString(QStringLiteral("Control Panel\\desktop"), QStringLiteral("TileWallpaper"), QStringLiteral("0"));
    EXPECT_TRUE(hive.serialize().contains("garbage = here\n\"TileWallpaper\"=\"0\"\r\n[Software"))
        << hive.serialize().constData();
}

TEST(FileRegistry, CreatesTheFileAndReplacesTheValue)
{
    QTemporaryDir dir;
    // The folder "Alearo" does not exist yet, so the first write has to make it.
    const QString path = dir.path() + QStringLiteral("/Alearo/HKEY_CURRENT_USER.reg");
    FileRegistry registry(path);
    registry.writeString(kKey, kName, QStringLiteral("/first"));
    registry.writeString(kKey, kName, QStringLiteral("/second"));
    EXPECT_EQ(valueIn(path), "/second");
    // Counts the quoted name: one match means that the second write replaced the line and did not
    // add another.
    EXPECT_EQ(fixtures::readFile(path).count("\"56\""), 1);
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/Alearo")).entryList(QDir::Files),
              QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")})
        << "no lock or half-written file is left behind";
}

TEST(FileRegistry, LeavesAFileThatAlreadyHoldsTheValueAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/HKEY_CURRENT_USER.reg");
    const QByteArray native = QFile::encodeName(path);
    platform::FileRegistry registry(path);
    // The inode tells whether the file was replaced, even when its bytes are the same. It gives 0
    // when the file cannot be found.
    auto inode = [&] {
        struct stat st {};
        return ::stat(native.constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/same"));
    const ino_t first = inode();
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/same"));
    EXPECT_EQ(inode(), first) << "an unchanged value is not written again";
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/other"));
    // The new file is written while the old one still exists, so the two cannot share an inode
    // number.
    EXPECT_NE(inode(), first) << "a new value replaces the file whole";
}

// What stands at the hive's path is left exactly as it is, and the message
// says why, under the program's own first line.
TEST(FileRegistry, RefusesWhatItMustNotRewrite)
{
    QTemporaryDir dir;
    const QString victim = dir.path() + QStringLiteral("/picture.jpg");
    fixtures::writeFile(victim, QByteArray("\xff\xd8\xff\xe0 a picture"));
    const QString hive = QStringLiteral("/HKEY_CURRENT_USER.reg");
    // Each case makes what stands in the way inside its own folder and gives
    // the hive's path.
    const struct
    {
        const char *what;
        // Sets the scene in the folder it is given and returns the hive's path, which for the
        // first case lies below a plain file.
        std::function<QString(const QString &)> make;
        const char *reason;
    } cases[] = {
        {"a file where the hive's folder should be",
         [&](const QString &folder) {
             fixtures::writeFile(folder + QStringLiteral("/Alearo"), "x");
             return folder + QStringLiteral("/Alearo") + hive;
         },
         "Not a directory"},
        {"a link",
         [&](const QString &folder) {
             EXPECT_TRUE(QFile::link(victim, folder + hive));
             return folder + hive;
         },
         "symbolic link"},
        {"a pipe",
         [&](const QString &folder) {
             // Opening a pipe that has no writer can wait for ever, which is why each case runs
             // under a watchdog.
             EXPECT_EQ(::mkfifo(QFile::encodeName(folder + hive).constData(), 0600), 0);
             return folder + hive;
         },
         "not a regular file"},
        {"a hive just over 1 MiB",
         [&](const QString &folder) {
             QFile file(folder + hive);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             // One byte over the limit; no data has to be written for the size to count.
             EXPECT_TRUE(file.resize(FileRegistry::kMaxHiveBytes + 1)); // sparse
             return folder + hive;
         },
         "larger than 1 MiB"},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.path() + QStringLiteral("/case%1").arg(++index);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = c.make(folder);
        // In the first case nothing can exist at the path, so both lstat calls fail and the two
        // zeroed structs compare equal.
        struct stat before {};
        ::lstat(QFile::encodeName(path).constData(), &before);

        FileRegistry registry(path);
        const Watchdog watchdog(std::chrono::seconds(10), c.what);
        // The message has two lines: a fixed heading, then the path, a colon and the reason. A
        // write that was not refused gives an empty text, which splits into one line and stops at
        // the next check before lines[1] is used.
        const QStringList lines = refusalOf(registry, QStringLiteral("/x")).split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "Error creating system registry entry");
        EXPECT_TRUE(lines[1].startsWith(path + QStringLiteral(": "))) << qPrintable(lines[1]);
        EXPECT_TRUE(lines[1].contains(QLatin1String(c.reason))) << qPrintable(lines[1]);

        struct stat after {};
        ::lstat(QFile::encodeName(path).constData(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
    }
    // The second case reached this picture through a link, so its bytes show that nothing was
    // written through it.
    EXPECT_EQ(fixtures::readFile(victim), QByteArray("\xff\xd8\xff\xe0 a picture"));
}

// A write that fails half-way, here at the file-size limit, leaves the old
// hive whole: the new text goes to a fresh file that only a rename puts in
// place.
TEST(FileRegistry, TheOldHiveSurvivesAFailedWrite)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/HKEY_CURRENT_USER.reg");
    FileRegistry registry(path);
    // Long enough that the lock file fits under the limit set below.
    registry.writeString(kKey, kName, QStringLiteral("/old/") + QString(400, u'o'));
    const QByteArray old = fixtures::readFile(path);

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the registry can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // The limit is the size of the old hive. The new value has 800 characters against 405 in the
    // old one, so the new text is 395 bytes longer and cannot fit. Only the soft limit is lowered,
    // so it can be raised again without special rights.
    tight.rlim_cur = rlim_t(old.size());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The limit holds for the whole process, so it and the signal handler are put back before any
    // check below can write output.
    const QString message = refusalOf(registry, QString(800, u'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(message.startsWith(QStringLiteral("Error creating system registry entry\n"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("too large"))) << qPrintable(message);
    EXPECT_EQ(fixtures::readFile(path), old);
    // The half-written file must be gone too, not just kept from replacing the hive.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("HKEY_CURRENT_USER.reg")});
}

// Two programs writing at once: each write reads, changes and puts back the
// whole file, so without the lock one program's values would vanish under
// the other's rewrite.
TEST(FileRegistry, TwoProgramsWritingAtOnceKeepEveryValue)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/HKEY_CURRENT_USER.reg");
    // Each side writes 60 names of its own, "0-0" to "0-59" and "1-0" to "1-59", so the sides
    // never overwrite each other's values on purpose.
    constexpr int Writes = 60;
    pid_t children[2] = {};
    for (int side = 0; side < 2; ++side) {
        children[side] = ::fork();
        ASSERT_GE(children[side], 0);
        if (children[side] == 0) {
            // Made after the fork, so each process opens the file and takes the lock for itself,
            // as two separate programs would.
            FileRegistry registry(path);
            // Becomes the exit status. It can reach 60 at most, which fits in the eight bits that
            // a parent gets to see. The child leaves through _exit, which runs no destructors, so
            // it does not delete the folder that the parent and the other child still use.
            int failures = 0;
            for (int i = 0; i < Writes; ++i) {
                try {
                    registry.writeString(kKey, QStringLiteral("%1-%2").arg(side).arg(i), QStringLiteral("v"));
                } catch (const vcl::Exception &) {
                    ++failures;
                }
            }
            ::_exit(failures);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Both parts are needed: a child killed by a signal has no exit status to judge.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    int kept = 0;
    // Read only after both children have ended, so the file is in its final state; a lost update
    // shows as a total below 120.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < Writes; ++i)
            kept += valueIn(path, QStringLiteral("%1-%2").arg(side).arg(i)) == u"v";
    EXPECT_EQ(kept, 2 * Writes);
}
