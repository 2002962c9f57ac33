/*
 * Feeds raw bytes to TIniFile through real files on disk and asks for one value at a time, always
 * with a default that no file holds, so a value not found can be told from one that was. A table
 * covers line ends, encodings, names, comments and sections; the tests after it cover absent
 * paths, binary junk, a pipe and the exact size limit. Contents go through one helper that returns
 * the path for the reader to open.
 */
#include "platform/IniFile.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Watchdog.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::TIniFile;

namespace {

// Every call in a test uses the same update.ini, so a later text takes the place of the earlier
// one. Build the reader and ask it before writing the next text.
QString write(const QTemporaryDir &dir, const QByteArray &text)
{
    return fixtures::writeFile(dir.filePath(QStringLiteral("update.ini")), text);
}

// The text as a Windows editor saves it in UTF-16, its byte-order mark first.
QByteArray utf16(const QString &text, QStringEncoder::Encoding order)
{
    // A new encoder for each call, because the mark is written only at the start of an encoder's
    // output.
    QStringEncoder encoder(order, QStringEncoder::Flag::WriteBom);
    // encode() gives a lazy result that does its work on conversion to QByteArray; that happens in
    // this return, while the encoder still exists.
    return encoder.encode(text);
}

// Keeps an absent name apart from an empty value: "Version=" must give an empty string, "Version
// 2016.7" must give this. A null and an empty QString compare equal, so the table does not tell
// those two apart.
const QString kMissing = QStringLiteral("<missing>");

} // namespace

// Some expectations follow from the order of the rules. A comment is cut before the line is split,
// so "Ver ;x=2016.7" loses its = and names nothing, and "[5 ;7]" loses its ] and leaves Version in
// [56]. The ; must follow a blank to count, which is why "Version=;x" keeps ";x".
TEST(TIniFile, ReadsEachLineByTheUsualRules)
{
    const QString reply = QStringLiteral("[56]\r\nVersion=2016.7\r\nDLink=http://dl.example/\u00FC\r\n");
    // The prefix is 22 characters long, so the whole link is exactly 1000. Change the 22 together
    // with the prefix.
    const QByteArray link1000 = "http://dl.example/get?" + QByteArray(1000 - 22, 'a');
    struct Case
    {
        const char *name;
        // Bytes rather than a QString, since the encoding itself is under test.
        QByteArray text;
        // Both are UTF-8 and decoded before the lookup, which lets a case ask for a section with a
        // letter beyond ASCII.
        const char *section, *key;
        QString expected;   // kMissing: the default comes back
    } cases[] = {
        // Line ends and encodings.
        {"LF", "[56]\nVersion=2016.7\n", "56", "Version", QStringLiteral("2016.7")},
        {"CR LF", "[56]\r\nVersion=2016.7\r\n", "56", "Version", QStringLiteral("2016.7")},
        {"CR alone", "[56]\rDLink=a\rVersion=2016.7\r", "56", "Version", QStringLiteral("2016.7")},
        {"mixed", "[56]\r\nA=1\rB=2\nVersion=2016.7", "56", "Version", QStringLiteral("2016.7")},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[56]\nDLink=\xC3\xBC\n", "56", "DLink", QStringLiteral("\u00FC")},
        {"UTF-8 without", "[56]\nDLink=\xC3\xBC\n", "56", "DLink", QStringLiteral("\u00FC")},
        {"UTF-16 little endian", utf16(reply, QStringEncoder::Utf16LE), "56", "DLink",
         QStringLiteral("http://dl.example/\u00FC")},
        {"UTF-16 big endian", utf16(reply, QStringEncoder::Utf16BE), "56", "Version", QStringLiteral("2016.7")},
        {"UTF-16 with CR alone", utf16(QStringLiteral("[56]\rVersion=2016.7"), QStringEncoder::Utf16LE), "56",
         "Version", QStringLiteral("2016.7")},
        {"no UTF-8: the Windows code page", "[56]\nDLink=\xFC\n", "56", "DLink", QStringLiteral("\u00FC")},
        {"the mark before text that is no UTF-8", "\xEF\xBB\xBF[56]\nDLink=\xFC\n", "56", "DLink",
         QStringLiteral("\u00FC")},
        // Lines of any length.
        {"a 1000-character link", "[56]\nDLink=" + link1000 + "\nVersion=2016.7\n", "56", "DLink",
         QString::fromLatin1(link1000)},
        {"the line after it", "[56]\nDLink=" + link1000 + "\nVersion=2016.7\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"a 317-character version", "[56]\nVersion=2016.7" + QByteArray(311, ' ') + "\n", "56", "Version",
         QStringLiteral("2016.7")},
        // Names and values.
        {"blanks around both", "[56]\n \tVersion \t= \v2016.7\f \n", "56", "Version", QStringLiteral("2016.7")},
        {"a colon", "[56]\nVersion: 2016.7\n", "56", "Version", QStringLiteral("2016.7")},
        {"the first of = and :", "[56]\nDLink=http://dl.example:80/a=b\n", "56", "DLink",
         QStringLiteral("http://dl.example:80/a=b")},
        {"a colon before =", "[56]\na:b=c\n", "56", "a", QStringLiteral("b=c")},
        {"quotes kept", "[56]\nVersion=\"2016.7\"\n", "56", "Version", QStringLiteral("\"2016.7\"")},
        {"present and empty", "[56]\nVersion=\n", "56", "Version", QString()},
        {"no = or :", "[56]\nVersion 2016.7\n", "56", "Version", kMissing},
        {"no-break space is no blank", "[56]\nVersion=\xC2\xA0" "2016.7\n", "56", "Version",
         QStringLiteral("\u00A0" "2016.7")},
        {"names without regard to case", "[56]\nVERSION=2016.7\n", "56", "version", QStringLiteral("2016.7")},
        {"the first of repeated names", "[56]\nVersion=2016.7\nversion=2099\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"an indented line is a name of its own", "[56]\nDLink=a\n   Version=2016.7\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"the name above it keeps its value", "[56]\nDLink=a\n   Version=2016.7\n", "56", "DLink",
         QStringLiteral("a")},
        // Comments.
        {"; and # open a comment line", "[56]\n;Version=1\n  #Version=2\nVersion=2016.7\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"a comment after a blank", "[56]\nVersion=2016.7 ; the latest\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"after a tab", "[56]\nVersion=2016.7\t;x\n", "56", "Version", QStringLiteral("2016.7")},
        {"; inside a value", "[56]\nDLink=http://dl.example/a?x=1;y=2\n", "56", "DLink",
         QStringLiteral("http://dl.example/a?x=1;y=2")},
        {"; first in a value", "[56]\nVersion=;x\n", "56", "Version", QStringLiteral(";x")},
        {"only a comment after =", "[56]\nVersion= ;x\n", "56", "Version", QString()},
        {"a comment inside the name", "[56]\nVer ;x=2016.7\n", "56", "Ver ;x", kMissing},
        // Sections.
        {"sections without regard to case", "[Update \xC3\x9C]\nLink=a\n", "uPDATE \u00FC", "LINK",
         QStringLiteral("a")},
        {"another section", "[57]\nVersion=3000\n[56]\nVersion=2016.7\n", "57", "Version",
         QStringLiteral("3000")},
        {"a repeated section adds to the first", "[56]\nA=1\n[57]\n[56]\nVersion=2016.7\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"text after ]", "[56] the latest\nVersion=2016.7\n", "56", "Version", QStringLiteral("2016.7")},
        {"blanks inside [ ] are part of the name", "[ 56 ]\nVersion=2016.7\n", "56", "Version", kMissing},
        {"a section without ] goes on with the last", "[56]\n[57\nVersion=2016.7\n", "56", "Version",
         QStringLiteral("2016.7")},
        {"a comment inside [ ]", "[56]\n[5 ;7]\nVersion=2016.7\n", "56", "Version", QStringLiteral("2016.7")},
        {"names before any section", "Version=2016.7\n[56]\n", "", "Version", QStringLiteral("2016.7")},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const TIniFile ini(write(dir, c.text));
        // EXPECT rather than ASSERT, so one failing case does not hide those after it; the name
        // tells which one failed.
        EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), kMissing), c.expected)
            << c.name;
    }
    // Section names are not cut short either.
    const TIniFile longSection(write(dir, "[" + QByteArray(300, 's') + "]\nVersion=2016.7\n"));
    EXPECT_EQ(longSection.ReadString(QString(300, u's'), QStringLiteral("Version"), kMissing), "2016.7");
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
    // 37 is odd, so the products run through all 256 byte values before repeating: 4096 bytes hold
    // each value 16 times, NUL, line ends, brackets and semicolons among them.
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 37) % 256);
    // The junk ends with a line end of its own so that [56] starts a line. The length 4 is given
    // because the tail begins with NULs, where a plain C string would stop.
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
    // Must be an ASSERT: without the pipe the path would be absent, which also gives the default,
    // and the test would pass with nothing tried.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Stands before the first read, because a plain open of a pipe for reading blocks until a
    // writer comes, and none does here.
    const Watchdog watchdog(std::chrono::seconds(20), "reading a pipe as an INI file");
    EXPECT_EQ(TIniFile(pipe).ReadString(QStringLiteral("56"), QStringLiteral("Version"), none), none);
    const QByteArray reply = "[56]\nVersion=2016.8\n";
    // Padded with empty lines to exactly kMaxIniBytes, which is still read: the limit is
    // inclusive.
    EXPECT_EQ(TIniFile(write(dir, reply + QByteArray(platform::kMaxIniBytes - reply.size(), '\n')))
                  .ReadString(QStringLiteral("56"), QStringLiteral("Version"), none),
              "2016.8");
    // One byte more. The value lies within the first 20 bytes, so getting the default shows that
    // the file is refused whole and not cut at the limit.
    EXPECT_EQ(TIniFile(write(dir, reply + QByteArray(platform::kMaxIniBytes - reply.size() + 1, '\n')))
                  .ReadString(QStringLiteral("56"), QStringLiteral("Version"), none),
              none);
    // One line may take the whole of it.
    const QByteArray head = "[56]\nDLink=";
    // The head takes 11 bytes and the value all the rest, with no line end after it, so the last
    // line must count without one. Comparing sizes is enough to show that nothing was cut off.
    EXPECT_EQ(TIniFile(write(dir, head + QByteArray(platform::kMaxIniBytes - head.size(), 'a')))
                  .ReadString(QStringLiteral("56"), QStringLiteral("DLink"), none)
                  .size(),
              platform::kMaxIniBytes - head.size());
}
