/*
 * Checks the path from a picture file to the desktop: the setter decodes the picture, writes it as
 * a 24-bit bitmap in the data folder, records it in the registry and then asks the desktop to show
 * it. A failure at one step keeps the later ones from happening. Where the desktop ignores an
 * unchanged setting, two bitmap names take turns, and the bitmap written last also serves as the
 * source when a call brings no usable picture. The tests look at the fake registry, desktop and
 * dialogs and at the files left in the data folder.
 */
#include "tests/fakes/FakeServices.h"
#include "tests/platform/imaging/PictureFixtures.h"
#include "tests/support/ErrorOf.h"
#include "wallpaper/SetWallpaper.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using alearo::wallpaper::WallpaperSetter;
using testsupport::errorOf;
using platform::WallpaperDisplay;

namespace {

// Source pictures live in a temporary folder apart from the data folder, so a listing of the data
// folder shows what the setter left there.
class SetWallpaperTest : public ::testing::Test
{
protected:
    fakes::FakeServices services;
    QTemporaryDir pictures;
    WallpaperSetter setter{services};

    QString data() { return services.paths().dataDir(); }
    QString picture(const QString &name, QSize size, const char *format)
    {
        const QImage image = fixtures::quarters(size);
        // JPEG 2000 has an encoder of its own among the fixtures; the other formats go through the
        // common one.
        const QByteArray bytes = QByteArray(format) == "jp2" ? fixtures::encodeJpeg2000(image, false)
                                                              : fixtures::encode(image, format);
        return fixtures::write(pictures, name, bytes);
    }
    QString value(const char *name)
    {
        // Indexing adds an empty entry for a name not yet written, so a test that expects the
        // registry to be empty must not call this first.
        return services.registryFake.values[{QStringLiteral("Control Panel\\desktop"), QString::fromUtf8(name)}];
    }
    // An ASSERT that fails in here ends only this helper; the calling test goes on.
    static void expectPicture(const QString &bitmap, QSize size)
    {
        QFile file(bitmap);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << bitmap.toStdString();
        const QByteArray head = file.read(30);
        EXPECT_EQ(head.left(2), "BM");
        // The file header takes 14 bytes and the bit count stands 14 bytes into the info header,
        // hence index 28.
        EXPECT_EQ(head[28], 24); // bits a pixel
        const QImage image(bitmap, "BMP");
        ASSERT_EQ(image.size(), size);
        // The points are the middles of the two left quarters: for 80 by 60 they are (20, 15) and
        // (20, 45). An image written upside down would swap red and blue. The tolerance of 12
        // allows for lossy formats.
        EXPECT_NEAR(qRed(image.pixel(size.width() / 4, size.height() / 4)), 255, 12);     // red at the top left
        EXPECT_NEAR(qBlue(image.pixel(size.width() / 4, 3 * size.height() / 4)), 255, 12); // blue below it
    }
};

} // namespace

TEST_F(SetWallpaperTest, EveryFormatReplacesTheOneBitmapWhereTheDesktopRereadsIt)
{
    // This desktop rereads a file under the same name, so one bitmap name is enough.
    services.desktopFake.ignoresUnchanged = false;
    const QString bitmap = data() + QStringLiteral("Vantile-Wallpaper.bmp");
    // Style 3 chooses by proportion: 80 by 60 is stretched, while 61 by 30, just over two to one,
    // is tiled. Styles 0 and 2 fix the display whatever the proportion, so the narrow 90 by 8
    // strip is stretched. The last two columns are the registry values that go with each display.
    const struct {
        const char *name, *format;
        QSize size;
        int style;
        WallpaperDisplay display;
        const char *tile, *wallpaperStyle;
    } cases[] = {
        {"a.png", "png", {80, 60}, 3, WallpaperDisplay::Stretched, "0", "2"},
        {"b.jpg", "jpg", {61, 30}, 3, WallpaperDisplay::Tiled, "1", "1"},
        {"c.jp2", "jp2", {40, 40}, 0, WallpaperDisplay::Centred, "0", "0"},
        {"d.gif", "gif", {90, 8}, 2, WallpaperDisplay::Stretched, "0", "2"},
        {"d.gif", "gif", {90, 8}, 2, WallpaperDisplay::Stretched, "0", "2"}, // the same picture twice
    };
    int calls = 0;
    for (const auto &c : cases) {
        setter.SetWallpaper(picture(QString::fromUtf8(c.name), c.size, c.format), c.style);
        ++calls;
        // Each call must reach the desktop, also the last one, which repeats the same picture.
        ASSERT_EQ(services.desktopFake.applied.size(), calls) << c.name;
        EXPECT_EQ(services.desktopFake.applied.last().path, bitmap);
        EXPECT_EQ(services.desktopFake.applied.last().display, c.display) << c.name;
        EXPECT_EQ(value("Wallpaper"), bitmap);
        EXPECT_EQ(value("TileWallpaper"), QString::fromUtf8(c.tile)) << c.name;
        EXPECT_EQ(value("WallpaperStyle"), QString::fromUtf8(c.wallpaperStyle)) << c.name;
        expectPicture(bitmap, c.size);
    }
    EXPECT_EQ(QDir(data()).entryList(QDir::Files), QStringList{QStringLiteral("Vantile-Wallpaper.bmp")});
}

TEST_F(SetWallpaperTest, TwoNamesTakeTurnsWhereTheDesktopIgnoresAnUnchangedSetting)
{
    const QString first = data() + QStringLiteral("Vantile-Wallpaper.bmp");
    const QString second = data() + QStringLiteral("Vantile-Wallpaper-2.bmp");
    const QString a = picture(QStringLiteral("a.png"), {30, 20}, "png");
    const QString b = picture(QStringLiteral("b.png"), {20, 30}, "png");
    // The fake desktop is left at its default here, which makes the setter change names: first,
    // second, then first again.
    setter.SetWallpaper(a, 3);
    setter.SetWallpaper(b, 3);
    setter.SetWallpaper(a, 3);
    ASSERT_EQ(services.desktopFake.applied.size(), 3);
    EXPECT_EQ(services.desktopFake.applied[0].path, first);
    EXPECT_EQ(services.desktopFake.applied[1].path, second);
    EXPECT_EQ(services.desktopFake.applied[2].path, first);
    EXPECT_EQ(value("Wallpaper"), first);
    // Both bitmaps stay on disk: the third set rewrote the first name with a, and the second still
    // holds b.
    expectPicture(first, {30, 20});
    expectPicture(second, {20, 30});

    // A new run goes on from the bitmap the desktop shows: the newer one.
    QFile newer(second);
    // The last set wrote the first name, so the second is dated a minute ahead to make it clearly
    // the newer. setFileTime needs the file open.
    ASSERT_TRUE(newer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(newer.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    newer.close();
    // A new setter has no memory of the last name and goes by the file times. The second bitmap is
    // newer, so the next one is written to the first name; reusing the second would be an
    // unchanged setting to the desktop.
    WallpaperSetter nextRun(services);
    nextRun.SetWallpaper(b, 3);
    EXPECT_EQ(services.desktopFake.applied.last().path, first);
}

TEST_F(SetWallpaperTest, ABadPictureIsAnErrorAndChangesNothing)
{
    services.desktopFake.ignoresUnchanged = false;
    const QString good = picture(QStringLiteral("good.png"), {30, 20}, "png");
    setter.SetWallpaper(good, 3);
    const QString bitmap = data() + QStringLiteral("Vantile-Wallpaper.bmp");
    const QByteArray before = [&] { QFile f(bitmap); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Emptied after the good picture, so that a value written by one of the failing calls would
    // show up.
    services.registryFake.values.clear();

    QByteArray damaged = fixtures::encode(fixtures::quarters({64, 64}), "jpg");
    damaged.truncate(damaged.size() / 3);
    // A JPEG cut to a third, text under a picture's ending and a file that does not exist fail
    // alike, with the path in the message.
    const QString cases[] = {
        fixtures::write(pictures, QStringLiteral("damaged.jpg"), damaged),
        fixtures::write(pictures, QStringLiteral("text.png"), "not a picture at all"),
        pictures.filePath(QStringLiteral("gone.jpg")),
    };
    for (const QString &path : cases) {
        const QString error = errorOf([&] { setter.SetWallpaper(path, 3); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load picture \"") + path)) << error.toStdString();
    }
    EXPECT_TRUE(services.registryFake.values.empty());
    EXPECT_EQ(services.desktopFake.applied.size(), 1);
    QFile after(bitmap);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The bitmap on show is byte for byte the old one, so a picture that cannot be loaded fails
    // before the bitmap is touched.
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(QDir(data()).entryList(QDir::Files), QStringList{QStringLiteral("Vantile-Wallpaper.bmp")});
}

TEST_F(SetWallpaperTest, NoPictureSetsNothingFirstAndTheLastPictureAgainAfter)
{
    // No bitmap has been written yet, so an empty path gives one message and leaves registry and
    // desktop alone.
    setter.SetWallpaper(QString(), 3);
    EXPECT_EQ(services.dialogsFake.informations.size(), 1);
    EXPECT_TRUE(services.registryFake.values.empty());
    EXPECT_TRUE(services.desktopFake.applied.isEmpty());

    setter.SetWallpaper(picture(QStringLiteral("strip.png"), {70, 20}, "png"), 3);
    // Now the strip's bitmap is there, so the empty path copies it to the other name and sets
    // that, without a further message. Style 3 is worked out again from the bitmap: 70 by 20 is
    // tiled.
    setter.SetWallpaper(QString(), 3);
    ASSERT_EQ(services.desktopFake.applied.size(), 2);
    const QString second = data() + QStringLiteral("Vantile-Wallpaper-2.bmp");
    EXPECT_EQ(services.desktopFake.applied[1].path, second);
    EXPECT_EQ(services.desktopFake.applied[1].display, WallpaperDisplay::Tiled); // the strip's proportion
    expectPicture(second, {70, 20});
    EXPECT_EQ(services.dialogsFake.informations.size(), 1);
}

TEST_F(SetWallpaperTest, SettingAgainReplacesALinkAtTheCopysNameAndLeavesNoTemporary)
{
    QTemporaryDir outside;
    const QString target = fixtures::write(outside, QStringLiteral("precious.txt"), "the user's own file");
    const QString first = data() + QStringLiteral("Vantile-Wallpaper.bmp");
    const QString second = data() + QStringLiteral("Vantile-Wallpaper-2.bmp");
    setter.SetWallpaper(picture(QStringLiteral("strip.png"), {70, 20}, "png"), 3);
    // The link sits at the name the next copy will take. Writing through it would overwrite the
    // target, so the copy has to replace the link itself.
    ASSERT_TRUE(QFile::link(target, second));
    setter.SetWallpaper(QString(), 3);
    EXPECT_EQ(services.desktopFake.applied.last().path, second);
    EXPECT_FALSE(QFileInfo(second).isSymLink());
    expectPicture(second, {70, 20});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own file");
    // Hidden files are listed as well, so a temporary file left beside the link's target would be
    // noticed.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("precious.txt")});

    // The next copy goes to the first name, where a folder now stands.
    ASSERT_TRUE(QFile::remove(first));
    // A file cannot replace a folder, so this copy fails at its last step, and the desktop count
    // stays at 2.
    ASSERT_TRUE(QDir().mkdir(first));
    const QString error = errorOf([&] { setter.SetWallpaper(QString(), 3); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write picture \"%1\": ").arg(first))) << error.toStdString();
    EXPECT_EQ(services.desktopFake.applied.size(), 2);
    // Only the bitmap and the folder remain, with no temporary file, hidden or not. The name with
    // -2 comes first because '-' sorts before '.'.
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Vantile-Wallpaper-2.bmp"), QStringLiteral("Vantile-Wallpaper.bmp")}));
    EXPECT_TRUE(QDir(first).isEmpty());
}

// The last bitmap, copied when there is no picture, is read only as the
// program wrote it: a link swapped in at its name is refused, so the file it
// points to is never copied into the bitmap, and a pipe is never waited on.
TEST_F(SetWallpaperTest, SettingAgainNeverCopiesThroughALinkOrFromAPipe)
{
    QTemporaryDir outside;
    const QString secret = fixtures::write(outside, QStringLiteral("secret.txt"), "the user's own file");
    const QString first = data() + QStringLiteral("Vantile-Wallpaper.bmp");
    const QString second = data() + QStringLiteral("Vantile-Wallpaper-2.bmp");
    setter.SetWallpaper(picture(QStringLiteral("strip.png"), {70, 20}, "png"), 3);
    // The first name holds the only bitmap and is thus the source of the next copy; a link now
    // takes its place.
    ASSERT_TRUE(QFile::remove(first));
    ASSERT_TRUE(QFile::link(secret, first));
    const QString linked = errorOf([&] { setter.SetWallpaper(QString(), 3); });
    // The message names the bitmap that was to be written, though the link is at the source's
    // name. The second name must not exist afterwards, not even half written.
    EXPECT_EQ(linked, QStringLiteral("Cannot write picture \"%1\": It is a symbolic link.").arg(second));
    EXPECT_FALSE(QFileInfo::exists(second));

    // QFile::remove takes away the link, not the file it points to.
    ASSERT_TRUE(QFile::remove(first));
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open would hang
    // the test here. The pipe counts as no bitmap at all: no error, just the message for having
    // nothing to set.
    ASSERT_EQ(::mkfifo(QFile::encodeName(first).constData(), 0600), 0);
    EXPECT_EQ(errorOf([&] { setter.SetWallpaper(QString(), 3); }), QString());
    EXPECT_EQ(services.dialogsFake.informations.size(), 1) << "no picture to set again";
    EXPECT_EQ(services.desktopFake.applied.size(), 1);
}

TEST_F(SetWallpaperTest, FailuresOnTheWayStopTheLaterSteps)
{
    const QString good = picture(QStringLiteral("good.png"), {30, 20}, "png");

    // The registry is written before the desktop is asked, so a refusal there leaves the desktop
    // untouched.
    services.registryFake.refuse = true;
    EXPECT_EQ(errorOf([&] { setter.SetWallpaper(good, 3); }), QStringLiteral("Error creating system registry entry"));
    EXPECT_TRUE(services.desktopFake.applied.isEmpty());
    services.registryFake.refuse = false;

    // A data folder that cannot hold the bitmap.
    fakes::FakeServices blocked;
    // A plain file takes the place of the data folder, so the bitmap cannot be written. That step
    // comes before the registry, which therefore stays empty too.
    QFile plainFile(blocked.pathsFake.root.path() + QStringLiteral("/data"));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    WallpaperSetter stuck(blocked);
    EXPECT_TRUE(errorOf([&] { stuck.SetWallpaper(good, 3); }).startsWith(QStringLiteral("Cannot write picture")));
    EXPECT_TRUE(blocked.registryFake.values.empty());
    EXPECT_TRUE(blocked.desktopFake.applied.isEmpty());
}

TEST_F(SetWallpaperTest, ASessionWithNoWayOrADesktopThatRefusesSaysSoOnce)
{
    services.desktopFake.outcome = platform::Desktop::Outcome::NoWay;
    const QString good = picture(QStringLiteral("good.png"), {30, 20}, "png");
    setter.SetWallpaper(good, 3);
    setter.SetWallpaper(good, 3);
    // The message comes once for two calls, yet both calls still reach the desktop.
    ASSERT_EQ(services.dialogsFake.informations.size(), 1);
    EXPECT_TRUE(services.dialogsFake.informations[0].contains(QStringLiteral("no way to set the wallpaper")));
    EXPECT_EQ(services.desktopFake.applied.size(), 2);

    services.desktopFake.outcome = platform::Desktop::Outcome::Refused;
    services.desktopFake.reason = QStringLiteral("gsettings answered: No such key");
    setter.SetWallpaper(good, 3);
    setter.SetWallpaper(good, 3);
    // A refusal has its own single message, separate from the one for having no way, and it
    // carries the desktop's name and reason.
    ASSERT_EQ(services.dialogsFake.informations.size(), 2);
    EXPECT_EQ(services.dialogsFake.informations[1],
              QStringLiteral("The desktop (Fake) did not take the wallpaper: gsettings answered: No such key"));
    services.desktopFake.outcome = platform::Desktop::Outcome::NoWay;
    setter.SetWallpaper(good, 3);
    // Going back to the earlier outcome does not bring its message again. The five sets below are
    // two, two and this one.
    EXPECT_EQ(services.dialogsFake.informations.size(), 2);
    EXPECT_EQ(services.desktopFake.applied.size(), 5);
}

TEST_F(SetWallpaperTest, AFileOfAnUnknownFormatSetsTheLastPictureAgainWithNoMessage)
{
    // Unlike the text under a .png ending, which is an error, neither of these is taken for a
    // picture, so both are handled like an empty path.
    const QString unknown = fixtures::write(pictures, QStringLiteral("notes.xyz"), "not a picture at all");
    const QString empty = fixtures::write(pictures, QStringLiteral("empty.pcx"), QByteArray());
    // Nothing set yet: nothing to set again, as with no picture at all.
    setter.SetWallpaper(unknown, 3);
    EXPECT_EQ(services.dialogsFake.informations.size(), 1);
    EXPECT_TRUE(services.desktopFake.applied.isEmpty());

    setter.SetWallpaper(picture(QStringLiteral("strip.png"), {70, 20}, "png"), 3);
    for (const QString &path : {unknown, empty}) {
        // Style 0 comes with the unusable file and still applies: the old strip, tiled under style
        // 3 before, is now centred.
        EXPECT_EQ(errorOf([&] { setter.SetWallpaper(path, 0); }), QString()) << path.toStdString();
        EXPECT_EQ(services.desktopFake.applied.last().display, WallpaperDisplay::Centred);
        expectPicture(services.desktopFake.applied.last().path, {70, 20});
        EXPECT_EQ(value("Wallpaper"), services.desktopFake.applied.last().path);
    }
    // One set for the strip and one for each unusable file; the only message is the one from
    // before there was a bitmap.
    EXPECT_EQ(services.desktopFake.applied.size(), 3);
    EXPECT_EQ(services.dialogsFake.informations.size(), 1);
}
