#include "platform/LinuxServices.h"
#include "platform/RegistryFile.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::RegistryFile;

TEST(RegistryFile, WritesReadableTextAndReadsItBack)
{
    RegistryFile hive;
    hive.setString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/opt/a \"b\"\\c"));
    const QString text = hive.serialize();
    EXPECT_TRUE(text.contains(QStringLiteral("[Software\\Qelvar]\n\"56\"=\"/opt/a \\\"b\\\"\\\\c\"\n"))) << qPrintable(text);
    const RegistryFile back = RegistryFile::parse(text);
    EXPECT_EQ(back.value(QStringLiteral("software\\qelvar"), QStringLiteral("56")), "/opt/a \"b\"\\c");
    EXPECT_EQ(back.serialize(), text);
}

TEST(RegistryFile, KeepsLinesItCannotReadAndReplacesValues)
{
    const QString text = QStringLiteral("; notes\n[Control Panel\\desktop]\n\"Wallpaper\"=\"/w.bmp\"\ngarbage = here\n"
                                        "[Software\\Qelvar]\n\"56\"=\"/old\"\n");
    RegistryFile hive = RegistryFile::parse(text);
    hive.setString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/new"));
    const QString out = hive.serialize();
    EXPECT_TRUE(out.contains(QStringLiteral("garbage = here\n")));
    EXPECT_TRUE(out.contains(QStringLiteral("; notes\n")));
    EXPECT_EQ(hive.value(QStringLiteral("Control Panel\\desktop"), QStringLiteral("Wallpaper")), "/w.bmp");
    EXPECT_EQ(hive.value(QStringLiteral("Software\\Qelvar"), QStringLiteral("56")), "/new");
    EXPECT_EQ(out.count(QStringLiteral("\"56\"")), 1);
}

TEST(FileRegistry, CreatesTheFileAndRefusesWhenItCannotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Alearo/HKEY_CURRENT_USER.reg");
    platform::FileRegistry registry(path);
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/first"));
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/second"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(RegistryFile::parse(QString::fromUtf8(file.readAll())).value(QStringLiteral("Software\\Qelvar"),
                                                                            QStringLiteral("56")),
              "/second");

    // A file where the folder should be: nothing can be written there.
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::FileRegistry refused(dir.path() + QStringLiteral("/blocked/HKEY_CURRENT_USER.reg"));
    try {
        refused.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/x"));
        FAIL() << "the write should be refused";
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(), "Error creating system registry entry");
    }
}

TEST(FileRegistry, LeavesAFileThatAlreadyHoldsTheValueAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/HKEY_CURRENT_USER.reg");
    const QByteArray native = QFile::encodeName(path);
    platform::FileRegistry registry(path);
    auto inode = [&] {
        struct stat st {};
        return ::stat(native.constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/same"));
    const ino_t first = inode();
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/same"));
    EXPECT_EQ(inode(), first) << "an unchanged value is not written again";
    registry.writeString(QStringLiteral("Software\\Qelvar"), QStringLiteral("56"), QStringLiteral("/other"));
    EXPECT_NE(inode(), first) << "a new value replaces the file whole";
}

TEST(PrivateFolder, IsMadePrivateAndRefusedWhenNotAFolder)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/alearo");
    EXPECT_EQ(platform::ensurePrivateFolder(path), path + u'/');
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther);
    platform::ensurePrivateFolder(path);
    EXPECT_EQ(QFile::permissions(path) & QFile::ReadOther, 0) << "a loosened folder is closed again";

    ASSERT_TRUE(QFile::link(path, dir.path() + QStringLiteral("/link")));
    EXPECT_THROW(platform::ensurePrivateFolder(dir.path() + QStringLiteral("/link")), vcl::Exception);
}
