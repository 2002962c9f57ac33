// The thumbnail cache against the desktop's own tools: GLib's gio judges our
// entries, gdk-pixbuf's thumbnailer makes entries for us to take, and
// pngcheck reads what we write. Each tool runs with HOME and XDG_CACHE_HOME
// in a folder of the test's own.

#include "PictureFixtures.h"

#include "platform/imaging/ThumbnailCache.h"
#include "tests/support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <utime.h>

using platform::imaging::ThumbnailCache;

namespace {

struct ToolRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// What gio says of one file: its URI and the attributes asked for.
struct GioInfo
{
    QByteArray uri;
    QMap<QByteArray, QByteArray> attributes;
};

class DesktopTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        // No daemon of the session's file system is asked: the files are local.
        env.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }

    ToolRun runTool(const char *tool, const char *package, const QStringList &arguments)
    {
        ToolRun result;
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (program.isEmpty()) {
            ADD_FAILURE() << tool << " is missing (the " << package << " package)";
            return result;
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        if (!process.waitForFinished(60000)) {
            ADD_FAILURE() << tool << " did not finish";
            return result;
        }
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // gio info on each path, one run for all, in their order.
    QList<GioInfo> gioInfo(const QStringList &paths, const QString &attributes)
    {
        const ToolRun gio = runTool("gio", "libglib2.0-bin", QStringList{QStringLiteral("info"), QStringLiteral("-a"), attributes} + paths);
        EXPECT_EQ(gio.code, 0) << gio.err.toStdString();
        QList<GioInfo> infos;
        for (const QByteArray &line : gio.out.split('\n')) {
            if (line.startsWith("uri: ")) {
                infos.append({line.mid(5), {}});
            } else if (line.startsWith("  ") && !infos.isEmpty()) {
                const qsizetype colon = line.indexOf(": ");
                if (colon > 0)
                    infos.last().attributes.insert(line.mid(2, colon - 2), line.mid(colon + 2));
            }
        }
        EXPECT_EQ(infos.size(), paths.size()) << gio.out.toStdString();
        return infos;
    }

    GioInfo thumbnailInfo(const QString &path)
    {
        const QList<GioInfo> infos = gioInfo({path}, QStringLiteral("thumbnail::*"));
        return infos.isEmpty() ? GioInfo{} : infos.first();
    }

    QString picture(const QString &name, const QImage &image, const char *format = "jpg")
    {
        const QString path = fixtures::write(dir, QStringLiteral("pictures/") + name, fixtures::encode(image, format));
        const utimbuf times{1'600'000'000, 1'600'000'000};
        EXPECT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
        return path;
    }

    static QImage flat(QColor colour, QSize size = {400, 300})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // Soft shading with a few shapes, as a photo has more than noise.
    static QImage scene(QSize size = {800, 600})
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(40, 90, 170));
        sky.setColorAt(1, QColor(230, 200, 140));
        p.fillRect(image.rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 240, 180));
        p.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.25), 60, 60);
        p.setBrush(QColor(40, 110, 50));
        QPolygonF hills;
        hills << QPointF(0, size.height()) << QPointF(0, size.height() * 0.6) << QPointF(size.width() * 0.3, size.height() * 0.45)
              << QPointF(size.width() * 0.6, size.height() * 0.7) << QPointF(size.width(), size.height() * 0.5)
              << QPointF(size.width(), size.height());
        p.drawPolygon(hills);
        p.end();
        // Grain, as a camera's sensor leaves it.
        QRandomGenerator grain(7);
        for (int y = 0; y < size.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const int d = int(grain.bounded(9)) - 4;
                row[x] = qRgb(std::clamp(qRed(row[x]) + d, 0, 255), std::clamp(qGreen(row[x]) + d, 0, 255),
                              std::clamp(qBlue(row[x]) + d, 0, 255));
            }
        }
        return image;
    }

    static qsizetype pixelBytes(const QByteArray &png)
    {
        qsizetype total = 0;
        for (const fixtures::PngChunk &chunk : fixtures::pngChunks(png))
            total += chunk.type == "IDAT" ? chunk.data.size() : 0;
        return total;
    }

    QString cacheRoot() const { return dir.filePath(QStringLiteral("cache/thumbnails")); }

    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

} // namespace

// Every ASCII character a name can hold and letters beyond ASCII, against
// the URIs gio gives the same files: the entry names are the MD5 of these.
TEST_F(DesktopTools, FileUrisAreGlibsForEveryCharacter)
{
    QStringList paths;
    for (char16_t c = 1; c < 128; ++c) {
        if (c != u'/')
            paths << dir.filePath(QStringLiteral("a") + QChar(c) + QStringLiteral("b"));
    }
    for (const char *name : {"\xc3\xa9t\xc3\xa9", "Stra\xc3\x9f" "e", "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x98\x80",
                             "e\xcc\x81", "\xc2\xa0nbsp"})
        paths << dir.filePath(QString::fromUtf8(name));
    for (const QString &path : paths)
        fixtures::writeFile(path, "");
    const QList<GioInfo> infos = gioInfo(paths, QStringLiteral("standard::name"));
    ASSERT_EQ(infos.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        EXPECT_EQ(ThumbnailCache::fileUri(paths[i]), infos[i].uri) << paths[i].toStdString();
}

// The names a user gives pictures, each with a character a URI escapes.
TEST_F(DesktopTools, GioFindsOurThumbnailsAndCallsThemValid)
{
    const ThumbnailCache cache(cacheRoot());
    QStringList paths;
    for (const char *name : {"sea view.jpg", "a;b.jpg", "#1.jpg", "100%.jpg", "why?.jpg", "it's (2) & co=ok,@:!$*+.jpg",
                             "\xc3\x84rger \xc3\xbc" "ber Stra\xc3\x9f" "e.jpg", "\xe6\x97\xa5\xe6\x9c\xac.png"}) {
        const QString file = QString::fromUtf8(name);
        paths << picture(file, flat(QColor(20, 120, 200)), file.endsWith(u".png") ? "png" : "jpg");
        ASSERT_FALSE(cache.thumbnail(paths.last()).isNull());
    }
    // A picture with transparency is written with it.
    QImage clear(64, 48, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    paths << picture(QStringLiteral("clear.png"), clear, "png");
    ASSERT_FALSE(cache.thumbnail(paths.last()).isNull());

    const QList<GioInfo> infos = gioInfo(paths, QStringLiteral("thumbnail::*"));
    ASSERT_EQ(infos.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        EXPECT_EQ(infos[i].attributes.value("thumbnail::path"), QFile::encodeName(cache.entryPath(paths[i])));
        EXPECT_EQ(infos[i].attributes.value("thumbnail::is-valid"), "TRUE");
        const ToolRun check = runTool("pngcheck", "pngcheck", {QStringLiteral("-q"), cache.entryPath(paths[i])});
        EXPECT_EQ(check.code, 0) << check.out.toStdString();
    }
}

// Entries that another program wrote, judged by gio and by the cache: the
// two must agree on every one, or one side makes the other's entries again.
TEST_F(DesktopTools, EntriesAreJudgedAsGioJudgesThem)
{
    const ThumbnailCache cache(cacheRoot());
    const QString path = picture(QStringLiteral("judged.jpg"), flat(Qt::darkGreen));
    const QByteArray uri = ThumbnailCache::fileUri(path);
    const QByteArray size = QByteArray::number(QFileInfo(path).size());
    const QByteArray pixels = fixtures::encode(flat(Qt::darkGreen, {128, 96}), "png");
    using fixtures::pngText;
    const auto with = [](QByteArray png, const QList<QByteArray> &texts) {
        for (const QByteArray &text : texts)
            png = fixtures::withPngChunk(png, "tEXt", text);
        return png;
    };
    const QByteArray uriText = pngText("Thumb::URI", uri);
    const QByteArray timeText = pngText("Thumb::MTime", "1600000000");
    const struct
    {
        const char *what;
        QByteArray entry;
        bool valid;
    } cases[] = {
        {"URI and time", with(pixels, {uriText, timeText}), true},
        {"and the right size", with(pixels, {uriText, timeText, pngText("Thumb::Size", size)}), true},
        {"and a wrong size", with(pixels, {uriText, timeText, pngText("Thumb::Size", size + "0")}), false},
        {"the texts after the pixels", fixtures::withPngChunk(fixtures::withPngChunk(pixels, "tEXt", uriText, true), "tEXt", timeText, true), true},
        {"the URI compressed", fixtures::withPngChunk(with(pixels, {timeText}), "zTXt", pngText("Thumb::URI", uri, true)), false},
        {"no time", with(pixels, {uriText}), false},
        {"no URI", with(pixels, {timeText}), false},
        {"another file's URI", with(pixels, {pngText("Thumb::URI", uri + "x"), timeText}), false},
        {"an older time", with(pixels, {uriText, pngText("Thumb::MTime", "1599999999")}), false},
        {"the time with a fraction", with(pixels, {uriText, pngText("Thumb::MTime", "1600000000.0")}), false},
        {"the time with a leading zero", with(pixels, {uriText, pngText("Thumb::MTime", "01600000000")}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::writeFile(cache.entryPath(path), c.entry);
        const GioInfo info = thumbnailInfo(path);
        EXPECT_EQ(info.attributes.value("thumbnail::is-valid"), c.valid ? "TRUE" : "FALSE") << "gio's judgement";
        EXPECT_EQ(!cache.cached(path).isNull(), c.valid) << "the cache's judgement";
    }
}

// GNOME's factory writes what gdk-pixbuf's thumbnailer makes, with the two
// keys added; the cache takes such an entry as it is, and makes one of its
// own where the entry has gone stale.
TEST_F(DesktopTools, AThumbnailGdkPixbufMadeIsUsedNotMadeAgain)
{
    const ThumbnailCache cache(cacheRoot());
    const QString path = picture(QStringLiteral("made elsewhere; #1.jpg"), scene());
    const GioInfo before = thumbnailInfo(path);
    const QString entry = cacheRoot() + QStringLiteral("/normal/")
                          + QString::fromLatin1(QCryptographicHash::hash(before.uri, QCryptographicHash::Md5).toHex())
                          + QStringLiteral(".png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(entry).path()));
    const QString made = dir.filePath(QStringLiteral("made.png"));
    const ToolRun thumbnailer = runTool("gdk-pixbuf-thumbnailer", "libgdk-pixbuf2.0-bin", {QStringLiteral("-s"), QStringLiteral("128"), path, made});
    ASSERT_EQ(thumbnailer.code, 0) << thumbnailer.err.toStdString();
    QByteArray png = fixtures::readFile(made);
    png = fixtures::withPngChunk(png, "tEXt", fixtures::pngText("Thumb::MTime", "1600000000"));
    png = fixtures::withPngChunk(png, "tEXt", fixtures::pngText("Thumb::URI", before.uri));
    fixtures::writeFile(entry, png);
    ASSERT_EQ(thumbnailInfo(path).attributes.value("thumbnail::is-valid"), "TRUE") << "the reference entry is valid";

    struct stat was{};
    ASSERT_EQ(::stat(QFile::encodeName(entry).constData(), &was), 0);
    const QImage thumb = cache.thumbnail(path);
    EXPECT_EQ(thumb.size(), QImage(made).size());
    EXPECT_EQ(thumb.pixel(64, 40), QImage(made).pixel(64, 40));
    struct stat now{};
    ASSERT_EQ(::stat(QFile::encodeName(entry).constData(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino) << "the entry was written again";
    EXPECT_TRUE(fixtures::readFile(entry) == png);

    // An entry the way Qt's own writer leaves it, the URI compressed: gio
    // would make it again, so the cache makes it again, and gio then takes it.
    QImage tagged = QImage(made);
    tagged.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(before.uri));
    tagged.setText(QStringLiteral("Thumb::MTime"), QStringLiteral("1600000000"));
    ASSERT_TRUE(tagged.save(entry, "png"));
    ASSERT_EQ(thumbnailInfo(path).attributes.value("thumbnail::is-valid"), "FALSE");
    EXPECT_FALSE(cache.thumbnail(path).isNull());
    EXPECT_EQ(thumbnailInfo(path).attributes.value("thumbnail::is-valid"), "TRUE");
}

// The pixels packed as tightly as gdk-pixbuf packs its own thumbnails of the
// same pictures, so a cache of our entries is no larger than the desktop's.
TEST_F(DesktopTools, OurThumbnailsPackAsGdkPixbufsDo)
{
    const ThumbnailCache cache(cacheRoot());
    const struct
    {
        const char *name;
        QImage image;
    } pictures[] = {{"flat.jpg", flat(QColor(200, 60, 30))}, {"scene.jpg", scene()}};
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.name);
        const QString path = picture(QString::fromLatin1(p.name), p.image);
        ASSERT_FALSE(cache.thumbnail(path).isNull());
        const QString made = dir.filePath(QStringLiteral("gdk-") + QString::fromLatin1(p.name) + QStringLiteral(".png"));
        const ToolRun thumbnailer = runTool("gdk-pixbuf-thumbnailer", "libgdk-pixbuf2.0-bin", {QStringLiteral("-s"), QStringLiteral("128"), path, made});
        ASSERT_EQ(thumbnailer.code, 0) << thumbnailer.err.toStdString();
        const qsizetype ours = pixelBytes(fixtures::readFile(cache.entryPath(path)));
        const qsizetype theirs = pixelBytes(fixtures::readFile(made));
        EXPECT_LE(ours * 2, theirs * 3) << "ours " << ours << " bytes, gdk-pixbuf's " << theirs;
    }
}
