/*
 * Checks how categories are kept on disk and in memory. A category is a .dat file with one path
 * per line: ListFileNames finds the files, the name helpers turn a typed name into a path, and
 * readCategoryFile and writeCategoryFile move the lines between disk and a string list.
 * SortedPathList then holds such lines in order, ignoring case, and can drop those whose file is
 * gone. File errors arrive as vcl::Exception with the path and a reason, and the tests compare
 * that text. Tests that touch the disk work in a temporary folder of their own.
 */
#include "platform/vcl/Exception.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Watchdog.h"
#include "wallpaper/CategoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace alearo::wallpaper;

namespace {

// Starts from an empty list on each call, because ListFileNames appends to the list it is given.
QStringList listed(const QString &folder, const QString &mask = QStringLiteral("*.dat"))
{
    QStringList names;
    ListFileNames(folder, mask, names);
    return names;
}

} // namespace

TEST(ListFileNames, TakesRegularDatFilesOfAnyCaseHiddenOnesTooAndCutsTheLastExtension)
{
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    // Cutting the last extension turns "my.best.dat" into "my.best" and ".dat" into an empty name,
    // which is why the expected list begins with an empty string. The last three names do not
    // match the mask: they end otherwise or have no dot.
    for (const char *name : {"Beach.dat", "Alps.dat", "Holiday.DAT", "my.best.dat", ".dat", ".secret.dat",
                             "notes.txt", "data.dat.bak", "dat"})
        fixtures::writeFile(d + QString::fromLatin1(name), "");
    // These match the mask by name, so their kind has to decide. The folder, the pipe, the broken
    // link and the link to a folder are left out; the link to Alps.dat leads to a regular file and
    // is listed under its own name.
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("Folder.dat")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + QStringLiteral("Pipe.dat")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(d + QStringLiteral("Alps.dat"), d + QStringLiteral("Link.dat")));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("missing"), d + QStringLiteral("Broken.dat")));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("Folder.dat"), d + QStringLiteral("ToFolder.dat")));

    // Alphabetical, case ignored; the dot-files are hidden ones and count.
    EXPECT_EQ(listed(dir.path()), (QStringList{QString(), QStringLiteral(".secret"), QStringLiteral("Alps"),
                                               QStringLiteral("Beach"), QStringLiteral("Holiday"),
                                               QStringLiteral("Link"), QStringLiteral("my.best")}));
}

TEST(ListFileNames, AppendsToTheTargetAndIgnoresABlankOrMissingFolder)
{
    QTemporaryDir dir;
    fixtures::writeFile(dir.path() + QStringLiteral("/a.dat"), "");
    QStringList target{QStringLiteral("kept")};
    ListFileNames(dir.path() + u'/', QStringLiteral("*.dat"), target);   // a trailing "/" is not doubled
    EXPECT_EQ(target, (QStringList{QStringLiteral("kept"), QStringLiteral("a")}));

    // None of these raises an error; the list just stays empty. Since a.dat does exist in the
    // folder, the check after the loop would find "a" if the folder text were trimmed.
    for (const QString &folder : {QString(), QStringLiteral(" \t\r\n"), dir.path() + QStringLiteral("/none")})
        EXPECT_TRUE(listed(folder).isEmpty()) << folder.toStdString();
    // The folder text itself is searched, blanks and all.
    EXPECT_TRUE(listed(dir.path() + u' ').isEmpty());
}

TEST(CategoryNames, BlankNamesAndNamesThatLeaveTheFolder)
{
    EXPECT_TRUE(isBlankName(QString()));
    EXPECT_TRUE(isBlankName(QStringLiteral(" \t\x01\x1f ")));
    EXPECT_FALSE(isBlankName(QStringLiteral("  a ")));
    EXPECT_FALSE(isBlankName(QString(QChar(0xA0))));   // above code 32

    // A slash or a dot name would lead out of the category folder or name the folder itself, and a
    // zero character would end the path early in a system call.
    for (const QString &bad : {QStringLiteral("a/b"), QStringLiteral("../x"), QStringLiteral("/"),
                               QStringLiteral("x") + QChar(0) + QStringLiteral("y"), QStringLiteral("."),
                               QStringLiteral("..")})
        EXPECT_TRUE(categoryNameProblem(bad).has_value()) << bad.toStdString();
    // The empty name has no problem here: blankness is left to isBlankName, so a caller that wants
    // a usable name needs both checks. Backslash and colon are ordinary characters in a file name
    // on this platform.
    for (const QString &good : {QStringLiteral("Nature "), QStringLiteral("..."), QStringLiteral(".hidden"),
                                QStringLiteral("a\\b"), QStringLiteral("x:y"), QString()})
        EXPECT_FALSE(categoryNameProblem(good).has_value()) << good.toStdString();
    // The blanks around the name stay part of the file name, and the trailing slash of the base
    // folder is not doubled.
    EXPECT_EQ(categoryFile(categoryFolder(QStringLiteral("/d/")), QStringLiteral(" Nature ")),
              QStringLiteral("/d/WallCat/ Nature .dat"));
}

TEST(CategoryFileFormat, ReadsEveryLineEndAndTrimsNothing)
{
    // CR LF counts as one line end, and a lone CR or LF as one each. So "a\r\r\nb" is "a", ended
    // by the first CR, then an empty line ended by CR LF, then "b". A line end at the very end
    // starts no further line, and a last line without one still counts. No bytes means no lines,
    // which differs from one empty line.
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {QString()}},
        {"a", {QStringLiteral("a")}},
        {"a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\rb\nc", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"a\n\rb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},   // LF then a lone CR
        {"a\r\r\nb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"  /p q.jpg \t\r\n\r\n", {QStringLiteral("  /p q.jpg \t"), QString()}},
        {"/\xc3\xa9t\xc3\xa9.png\n", {QStringLiteral("/\u00e9t\u00e9.png")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseCategoryLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(CategoryFileFormat, WritesCrLfAfterEveryLineAndAnEmptyCategoryAsZeroBytes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.dat");
    writeCategoryFile(path, {});
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // The empty string in the middle must survive as a bare CR LF, so that reading the file back
    // gives the same three lines.
    writeCategoryFile(path, {QStringLiteral("/a/\u00e9.jpg"), QString(), QStringLiteral("/b c.png")});
    EXPECT_EQ(fixtures::readFile(path), QByteArray("/a/\xc3\xa9.jpg\r\n\r\n/b c.png\r\n"));
    EXPECT_EQ(readCategoryFile(path), (QStringList{QStringLiteral("/a/\u00e9.jpg"), QString(), QStringLiteral("/b c.png")}));
}

TEST(CategoryFileFormat, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.dat");
    fixtures::writeFile(path, "old\r\n");
    // Gives the number of the file that currently has the name. It must be taken once before the
    // write and again after, as the path alone stays the same whether the file is overwritten in
    // place or replaced.
    const auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    writeCategoryFile(path, {QStringLiteral("new")});
    EXPECT_EQ(fixtures::readFile(path), QByteArray("new\r\n"));
    EXPECT_NE(inode(), before);   // a new file took the old one's name
    // Hidden files are listed as well, so a leftover whose name starts with a dot would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("c.dat")});
}

TEST(CategoryFileFormat, AWriteThatFailsMidwayKeepsTheOldFileAndSaysWhichAndWhy)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.dat");
    fixtures::writeFile(path, "old\r\n");
    // A file size limit stands in for a full disk.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit sends SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call fails with an error instead, and the code under test can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 200
    // letters written below cannot fit in 16 bytes, while the old file was written before the
    // limit applied.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Stays empty if nothing is thrown, and then the check of its beginning fails.
    QString message;
    try {
        writeCategoryFile(path, {QString(200, u'x')});
    } catch (const vcl::Exception &e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler belong to the whole process, so both are put back before the
    // checks, whose own output may go to a file.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path))) << message.toStdString();
    // Something must follow the fixed beginning: the reason for the failure.
    EXPECT_GT(message.size(), QStringLiteral("Cannot create file \"%1\". ").arg(path).size());
    EXPECT_EQ(fixtures::readFile(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("c.dat")});
}

TEST(CategoryFileFormat, FilesThatCannotBeOpenedRaiseTheirNameAndReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.dat")));
    // An ordinary file that the "/file/under.dat" case uses as if it were a folder.
    fixtures::writeFile(dir.path() + QStringLiteral("/file"), "");
    // A pipe and an endless device are refused unread, never waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path() + QStringLiteral("/pipe.dat")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.path() + QStringLiteral("/zero.dat")));
    // A link is read through but never written: the file it names stays.
    fixtures::writeFile(dir.path() + QStringLiteral("/profile"), "keep\n");
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/profile"), dir.path() + QStringLiteral("/linked.dat")));
    EXPECT_EQ(readCategoryFile(dir.path() + QStringLiteral("/linked.dat")), QStringList{QStringLiteral("keep")});
    const struct
    {
        QString path;
        bool write;
        // How the message must begin; it differs between reading and writing.
        const char *start;
    } cases[] = {
        {dir.path() + QStringLiteral("/d.dat"), false, "Cannot open file"},
        {dir.path() + QStringLiteral("/missing.dat"), false, "Cannot open file"},
        {dir.path() + QStringLiteral("/d.dat"), true, "Cannot create file"},
        {dir.path() + QStringLiteral("/file/under.dat"), true, "Cannot create file"},
        {dir.path() + QStringLiteral("/no/such/folder.dat"), true, "Cannot create file"},
        {dir.path() + QStringLiteral("/pipe.dat"), false, "Cannot open file"},
        {dir.path() + QStringLiteral("/zero.dat"), false, "Cannot open file"},
        {dir.path() + QStringLiteral("/linked.dat"), true, "Cannot create file"},
    };
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so without a time limit a mistake here could hang the run. The object has to live until the
    // loop is over.
    const Watchdog watchdog(std::chrono::seconds(20), "reading a pipe or a device as a category");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            if (c.write)
                writeCategoryFile(c.path, {QStringLiteral("x")});
            else
                readCategoryFile(c.path);
            ADD_FAILURE() << "no error";
        } catch (const vcl::Exception &e) {
            // The expected form is the start text, the path in quotes, then a full stop and a
            // space; the size check below asks for a reason after it.
            const QString head = QString::fromLatin1(c.start) + QStringLiteral(" \"") + c.path + QStringLiteral("\". ");
            EXPECT_TRUE(e.message().startsWith(head)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), head.size());
        }
    }
    // The refused writes must leave their targets as they were. Replacing a file by renaming a new
    // one over it would have turned the link into a regular file, hence the check that it is still
    // a link.
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/d.dat")).isDir());
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/linked.dat")).isSymLink());
    EXPECT_EQ(fixtures::readFile(dir.path() + QStringLiteral("/profile")), QByteArray("keep\n"));
}

// As many lines as a list takes, and not one more; lines are counted before
// any is built, at any line end.
TEST(CategoryFileFormat, AFileOfMoreLinesThanACategoryTakesIsRefused)
{
    // Line ends alone make empty lines, so this is exactly the limit. In the next check the last
    // line has no line end: one CR fewer plus "last" gives the same count.
    EXPECT_EQ(parseCategoryLines(QByteArray(kMaxCategoryLines, '\n')).size(), kMaxCategoryLines);
    EXPECT_EQ(parseCategoryLines(QByteArray(kMaxCategoryLines - 1, '\r') + "last").size(), kMaxCategoryLines);
    // Both inputs are one line over the limit: the first by an extra line end, the second by an
    // "x" after the last one.
    for (const QByteArray &bytes : {QByteArray(kMaxCategoryLines + 1, '\n'), QByteArray(kMaxCategoryLines, '\r') + "x"}) {
        try {
            parseCategoryLines(bytes);
            ADD_FAILURE() << "no error";
        } catch (const vcl::Exception &e) {
            // The number is written out here, so a change of kMaxCategoryLines has to change this
            // text as well.
            EXPECT_EQ(e.message(), QStringLiteral("It holds more than 1000000 lines, the most a category takes."));
        }
    }
}

TEST(CategoryFileFormat, AFileFarTooLargeForACategoryIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/huge.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit. The gap reads as zero bytes, without any line end, so the line
    // limit would not catch this file; the size check must.
    ASSERT_TRUE(file.resize(kMaxCategoryFileBytes + 1));   // sparse: no disk space taken
    file.close();
    try {
        readCategoryFile(path);
        ADD_FAILURE() << "no error";
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot open file \"%1\". The file is larger than 64 MiB, the most a category takes.").arg(path));
    }
}

TEST(SortedPathList, KeepsAlphabeticalOrderCaseIgnoredWithRepeatsAfterTheirEquals)
{
    SortedPathList list;
    // Lines equal but for case keep the order they came in: b.jpg, B.JPG, b.jpg stay in that order
    // between a.jpg and C.jpg.
    list.setLines({QStringLiteral("/p/b.jpg"), QStringLiteral("/p/C.jpg"), QStringLiteral("/p/a.jpg"),
                   QStringLiteral("/p/B.JPG"), QStringLiteral("/p/b.jpg")});
    EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("/p/a.jpg"), QStringLiteral("/p/b.jpg"),
                                         QStringLiteral("/p/B.JPG"), QStringLiteral("/p/b.jpg"),
                                         QStringLiteral("/p/C.jpg")}));
    // Letter case counts when finding: two such paths are two pictures.
    EXPECT_EQ(list.IndexOf(QStringLiteral("/p/B.JPG")), 2);
    // Equal to three lines if case is ignored, but to none exactly, so it is not found.
    EXPECT_EQ(list.IndexOf(QStringLiteral("/P/B.jpg")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/p/b")), -1);   // whole text only
    // Add returns the index where the line went. "/p/ab.jpg" goes to 1 and moves the b lines to 2,
    // 3 and 4, so "/p/B.jpg" lands at 5 and C.jpg moves to 6.
    EXPECT_EQ(list.Add(QStringLiteral("/p/ab.jpg")), 1);
    EXPECT_EQ(list.Add(QStringLiteral("/p/B.jpg")), 5) << "after every line equal to it in any case";
    EXPECT_EQ(list.Add(QStringLiteral("/p/z.jpg")), 7);
    // Eight lines become seven and each index drops by one, so "/p/B.jpg" is now at 4.
    list.Delete(0);
    EXPECT_EQ(list[0], QStringLiteral("/p/ab.jpg"));
    EXPECT_EQ(list[4], QStringLiteral("/p/B.jpg"));
    EXPECT_EQ(list.Count(), 7);
}

TEST(DroppedNames, TheExtensionAfterTheLastSlashWithAToZLowered)
{
    const QStringList extensions = {QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".ico")};
    // The extensions are given in lower case, and it is the name's extension that is lowered to
    // meet them. "/p/.png" passes because a name may consist of the extension alone.
    for (const char *name : {"/p/a.JPG", "/p/c.png", "/p/x.Jpg", "/p.d/x.y.png", "/p/.png", "/p/x.ICO"})
        EXPECT_TRUE(isAcceptedDropName(QString::fromUtf8(name), extensions)) << name;
    for (const char *name : {"/p/b.tif", "/p/x.png.txt", "/p/noext", "/p.png/noext", "/p/x.png ", "/p/x.", "/p/x.\u0130CO",
                             "/p/x.jpeg"})
        EXPECT_FALSE(isAcceptedDropName(QString::fromUtf8(name), extensions)) << name;
}

// Lines that name no file go, wherever they stand, and the rest keep their
// order: in a folder that exists, in one that is gone, and with no folder.
TEST(SortedPathList, RemoveMissingKeepsOnlyExistingFilesInOrder)
{
    QTemporaryDir dir;
    const QString here = dir.path() + QStringLiteral("/here/");
    // A folder with a picture's name: it exists but is no file, so its line must go.
    ASSERT_TRUE(QDir().mkpath(here + QStringLiteral("sub.png")));
    fixtures::writeFile(here + QStringLiteral("a.png"), "");
    fixtures::writeFile(here + QStringLiteral("c.png"), "");
    SortedPathList list;
    // The bare "a.png" must not be taken for the one in the "here" folder.
    list.setLines({here + QStringLiteral("a.png"), here + QStringLiteral("b.png"), here + QStringLiteral("c.png"),
                   here + QStringLiteral("sub.png"), dir.path() + QStringLiteral("/gone/a.png"),
                   dir.path() + QStringLiteral("/gone/c.png"), QStringLiteral("a.png"), QString()});
    list.removeMissing();
    EXPECT_EQ(list.Lines(), (QStringList{here + QStringLiteral("a.png"), here + QStringLiteral("c.png")}));
}

// The one sort of a load orders exactly as adding the lines one by one does:
// lines shorter or longer than their shared beginning, letters beyond ASCII
// in either case, characters beyond the first plane, and empty lines.
TEST(SortedPathList, SortingOnceOrdersAsAddingOneByOne)
{
    QStringList lines = {
        QStringLiteral("/p/ba"), QStringLiteral("/p/AB"), QStringLiteral("/p/abcz"), QStringLiteral("/p/abzc"),
        QStringLiteral("/p/Ärger.jpg"), QStringLiteral("/p/ärger.jpg"), QStringLiteral("/p/arger.jpg"),
        QStringLiteral("/p/ab"),        QStringLiteral("/p/a"),         QStringLiteral("/p/"),
        QStringLiteral("/p/ABCDEFGHIJ1"), QStringLiteral("/p/abcdefghij0"), QStringLiteral("/p/abcdefghij"),
        QStringLiteral("/p/ABCDEFGHIJ"), QStringLiteral("/p/\U00010400.png"),
        QStringLiteral("/p/\U00010428.png"), QStringLiteral("/p/\uFFFF"), QStringLiteral("/p/z"),
        QStringLiteral("/P/Z"), QStringLiteral("/p/\u03A3"), QStringLiteral("/p/\u03C3"), QStringLiteral("/p/\u03C2"),
    };
    // Without the empty line all share "/p/", with it nothing; and every
    // rotation, so each line takes its turn as the first, whose beginning the
    // others are measured against.
    lines.removeAll(QString());
    const qsizetype withoutEmpty = lines.size();
    lines.append(QString());
    // The first half of the rounds uses the lines without the empty one, the second half all of
    // them. With 22 and 23 lines that is r from 0 to 22 and from 23 to 45; the remainder covers
    // every starting line in both halves, and r = 22 merely repeats the first rotation.
    for (qsizetype r = 0; r < 2 * lines.size(); ++r) {
        QStringList rotated = r < lines.size() ? lines.first(withoutEmpty) : lines;
        // Moves the first lines to the end: with a remainder of 2, the list starts at the third
        // line and ends with the first two.
        rotated = rotated.mid(r % rotated.size()) + rotated.first(r % rotated.size());
        SortedPathList once;
        once.setLines(rotated);
        SortedPathList oneByOne;
        for (const QString &line : rotated)
            oneByOne.Add(line);
        // The two lists are compared with each other and not with one fixed result, since lines
        // equal but for case stay in arrival order and so change places with the rotation.
        EXPECT_EQ(once.Lines(), oneByOne.Lines()) << "rotation " << r;
    }
    // Here the shared beginning, case ignored, is the whole of each line, so nothing is left to
    // compare and the order of arrival must remain.
    SortedPathList same;
    same.setLines({QStringLiteral("/p/x"), QStringLiteral("/p/x"), QStringLiteral("/P/X")});
    EXPECT_EQ(same.Lines(), (QStringList{QStringLiteral("/p/x"), QStringLiteral("/p/x"), QStringLiteral("/P/X")}));
}
