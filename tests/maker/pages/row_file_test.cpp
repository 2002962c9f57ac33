/*
 * Checks that saving a row file replaces whatever file or link stands at the path, and that a save
 * which cannot be done throws an exception naming that path. Each test works in its own temporary
 * folder and reads the result back from disk.
 */
#include "maker/MakerUi.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(RowFiles, AWriteReplacesTheFileOrFailsWithItsPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("more.txt"));
    // The first text is the longer one, so a save that failed to cut the old content would leave
    // its tail behind.
    maker::ui::saveRowFile(path, "first, longer text");
    maker::ui::saveRowFile(path, "second");
    EXPECT_EQ(readAll(path), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"more.txt"}) << "no temporary file left";

    // The folder "gone" does not exist, so no file can be created in it.
    const QString missing = dir.filePath(QStringLiteral("gone/more.txt"));
    try {
        maker::ui::saveRowFile(missing, "x");
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const vcl::Exception &e) {
        const QString start = QStringLiteral("Cannot create file \"%1\". ").arg(missing);
        EXPECT_TRUE(e.message().startsWith(start)) << e.message().toStdString();
        EXPECT_GT(e.message().size(), start.size()) << "the reason follows";
    }
    // A folder standing where the file should be is refused and kept.
    const QString folder = dir.filePath(QStringLiteral("Contributor.txt"));
    QDir(dir.path()).mkdir(QStringLiteral("Contributor.txt"));
    EXPECT_THROW(maker::ui::saveRowFile(folder, "x"), vcl::Exception);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(RowFiles, ALinkPlantedAtTheNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    QFile outside(target);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("kept");
    outside.close();
    const QString path = dir.filePath(QStringLiteral("more.txt"));
    // The link stands at path and points to target, so writing through it would change
    // elsewhere.txt.
    ASSERT_TRUE(QFile::link(target, path));
    maker::ui::saveRowFile(path, "rows");
    EXPECT_EQ(readAll(target), "kept");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readAll(path), "rows");
}
