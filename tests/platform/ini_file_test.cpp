#include "platform/IniFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Watchdog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::TIniFile;

namespace {

QString write(const QTemporaryDir &dir, const QByteArray &text)
{
    return fixtures::writeFile(dir.filePath(QStringLiteral("update.ini")), text);
}

} // namespace

TEST(TIniFile, ReadsKeysOfSectionsWithTheUsualRules)
{
    QTemporaryDir dir;
    const TIniFile ini(write(dir, "\xEF\xBB\xBF; a note\r\n"
                                  "[56]\r\n"
                                  "Version = 2016.7 \r\n"
                                  "DLink=http://dl.example/a?x=1;y=2\r\n"
                                  "Empty=\r\n"
                                  "version=2099\r\n"
                                  "no equals sign here\r\n"
                                  "[57]\r\n"
                                  "Version=3000\r\n"
                                  "[56]\r\n"
                                  "Other=later section\r\n"
                                  "[Update Ü]\r\n"
                                  "Link=asked in another case\r\n"));
    struct Case
    {
        const char *section, *key, *expected;
    } cases[] = {
        {"56", "Version", "2016.7"},              // blanks around the value dropped
        {"56", "VERSION", "2016.7"},              // names without regard to case; the first of two kept
        {"56", "DLink", "http://dl.example/a?x=1;y=2"},
        {"56", "Empty", ""},                      // present and empty is not missing
        {"56", "Missing", "<default>"},
        {"57", "Version", "3000"},
        {"58", "Version", "<default>"},
        {"56", "Other", "later section"},         // a repeated section adds to the first
        {"uPDATE ü", "link", "asked in another case"}, // sections too without regard to case
        {"UPDATE Ü", "LINK", "asked in another case"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
}

TEST(TIniFile, IndentedAndOverlongLinesNeverReadAsOtherKeys)
{
    QTemporaryDir dir;
    const QByteArray longLink = "DLink=http://dl.example/" + QByteArray(300, 'a') + "Version=9999";
    const TIniFile ini(write(dir, "[56]\n"
                                  "DLink=http://dl.example/short\n"
                                  "   Version=2016.7\n"
                                  "[57]\n" + longLink + "\n"
                                  "\tKept=yes\n"));
    const QString none = QStringLiteral("-");
    // An indented line is a key of its own, not more of the value above it.
    EXPECT_EQ(ini.ReadString(QStringLiteral("56"), QStringLiteral("Version"), none), "2016.7");
    EXPECT_EQ(ini.ReadString(QStringLiteral("56"), QStringLiteral("DLink"), none), "http://dl.example/short");
    // A line too long to read is passed over whole, never cut into a key.
    EXPECT_EQ(ini.ReadString(QStringLiteral("57"), QStringLiteral("DLink"), none), none);
    EXPECT_EQ(ini.ReadString(QStringLiteral("57"), QStringLiteral("Version"), none), none);
    EXPECT_EQ(ini.ReadString(QStringLiteral("57"), QStringLiteral("Kept"), none), "yes");
}

TEST(TIniFile, AMissingOrDamagedFileGivesDefaults)
{
    QTemporaryDir dir;
    const QString none = QStringLiteral("-");
    EXPECT_EQ(TIniFile(dir.filePath(QStringLiteral("absent.ini")))
                  .ReadString(QStringLiteral("56"), QStringLiteral("Version"), none),
              none);
    EXPECT_EQ(TIniFile(QString()).ReadString(QStringLiteral("56"), QStringLiteral("Version"), none), none);

    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 37) % 256);
    const TIniFile damaged(write(dir, junk + "\n[56]\nVersion=2016.8\n" + QByteArray("\0\0\xff[", 4)));
    EXPECT_EQ(damaged.ReadString(QStringLiteral("56"), QStringLiteral("Version"), none), "2016.8");
}

// A pipe at the name is never waited on, and a file larger than a reply may
// be is not read: both read as files without values.
TEST(TIniFile, APipeOrAFileLargerThanAReplyGivesDefaults)
{
    QTemporaryDir dir;
    const QString none = QStringLiteral("-");
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Watchdog watchdog(std::chrono::seconds(20), "reading a pipe as an INI file");
    EXPECT_EQ(TIniFile(pipe).ReadString(QStringLiteral("56"), QStringLiteral("Version"), none), none);
    const QByteArray reply = "[56]\nVersion=2016.8\n";
    EXPECT_EQ(TIniFile(write(dir, reply + QByteArray(platform::kMaxIniBytes - reply.size(), '\n')))
                  .ReadString(QStringLiteral("56"), QStringLiteral("Version"), none),
              "2016.8");
    EXPECT_EQ(TIniFile(write(dir, reply + QByteArray(platform::kMaxIniBytes - reply.size() + 1, '\n')))
                  .ReadString(QStringLiteral("56"), QStringLiteral("Version"), none),
              none);
}
