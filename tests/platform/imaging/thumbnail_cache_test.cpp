/*
 * Tests `ThumbnailCache`, which keeps thumbnails as PNG files in the layout desktop programs
 * share, and `ThumbnailLoader`, which prepares thumbnails for a list of paths in the background.
 * An entry is found through the picture's URI and counts as valid while the URI, time and size
 * recorded in it match the picture. The tests therefore set modification times by hand, then alter
 * the picture, the entry or the folders and see whether `cached`, `thumbnail` and `store` react.
 * The loader tests check that results match their position in the list and that a loader can be
 * dropped early.
 */
#include "PictureFixtures.h"

#include "platform/imaging/ThumbnailCache.h"
#include "platform/imaging/ThumbnailLoader.h"
#include "tests/support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using platform::imaging::ThumbnailCache;
using platform::imaging::ThumbnailLoader;

namespace {

class Thumbnails : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes a picture of one colour and gives it a known modification time. The bytes are JPEG
    // whatever extension `name` has. The time must be set after writing, because writing the file
    // updates it. Calling this again with the same name replaces the picture.
    QString picture(const QString &name, QColor colour, QSize size = {400, 300}, time_t modified = 1'600'000'000)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = fixtures::write(dir, name, fixtures::encode(image, "jpg"));
        setModified(path, modified);
        return path;
    }

    static void setModified(const QString &path, time_t when)
    {
        // The two values are the access and modification times, both in whole seconds.
        const utimbuf times{when, when};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }

    QTemporaryDir dir;
    // Declared after `dir` because its initialiser uses it, and members are built in order of
    // declaration. The folder is not created here, so the first store has to make it.
    ThumbnailCache cache{dir.filePath(QStringLiteral("cache/thumbnails"))};
};

QColor middle(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(QColor a, QColor b)
{
    // Allows a difference of up to 11 in each channel, which absorbs JPEG's rounding.
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
}

} // namespace

TEST(ThumbnailCacheNames, FollowTheDesktopsUriRules)
{
    // Names are escaped byte by byte in UTF-8, so one accented letter becomes two escapes. Which
    // punctuation stays plain matters too: the entry's name is a hash of this text, and a
    // semicolon left unescaped would lead to another file than the one other programs look for.
    const struct
    {
        const char *path;
        const char *uri;
    } cases[] = {
        {"/home/ann/Pictures/a.jpg", "file:///home/ann/Pictures/a.jpg"},
        {"/tmp/a b/c#d%e?.png", "file:///tmp/a%20b/c%23d%25e%3F.png"},
        {"/tmp/\xc3\xa9t\xc3\xa9/[1]~_-.jpg", "file:///tmp/%C3%A9t%C3%A9/%5B1%5D~_-.jpg"},
        {"/tmp/it's+(2)&co=ok,@:!$*;.jpg", "file:///tmp/it's+(2)&co=ok,@:!$*%3B.jpg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThumbnailCache::fileUri(QString::fromUtf8(c.path)), QByteArray(c.uri));
    }
    // Used just to compute names; nothing is read from or written to this folder here.
    const ThumbnailCache cache(QStringLiteral("/root/.cache/thumbnails"));
    EXPECT_EQ(cache.entryPath(QStringLiteral("/home/ann/Pictures/a.jpg")),
              QStringLiteral("/root/.cache/thumbnails/normal/")
                  + QString::fromLatin1(QCryptographicHash::hash("file:///home/ann/Pictures/a.jpg", QCryptographicHash::Md5).toHex())
                  + QStringLiteral(".png"));
}

TEST_F(Thumbnails, AMissingThumbnailIsWrittenPrivatelyAndAtomically)
{
    const QString path = picture(QStringLiteral("sea.jpg"), Qt::blue);
    // Shows that the entry checked below comes from the next call and was not there before.
    ASSERT_TRUE(cache.cached(path).isNull());
    const QImage thumb = cache.thumbnail(path);
    EXPECT_EQ(thumb.size(), QSize(128, 96));

    const QString entry = cache.entryPath(path);
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(entry).constData(), &info), 0);
    // Thumbnails show what is in a user's pictures, so the file is readable by its owner alone and
    // the folder is closed to others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(cache.root() + QStringLiteral("/normal")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Only the entry itself: the temporary file it was written to is gone.
    EXPECT_EQ(QDir(cache.root() + QStringLiteral("/normal")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(entry).fileName()});

    // The keys stand in uncompressed text chunks, the only ones the
    // desktop's programs read; a reader that takes compressed ones too
    // (QImage::text) would not see the difference.
    const QByteArray png = fixtures::readFile(entry);
    QMap<QByteArray, QByteArray> texts;
    // PNG may split its pixel data over several IDAT chunks, so their sizes are added up.
    qsizetype pixelBytes = 0;
    // A text chunk holds a key, a zero byte and the value; splitting at the first zero separates
    // them.
    for (const fixtures::PngChunk &chunk : fixtures::pngChunks(png)) {
        EXPECT_NE(chunk.type, "zTXt");
        EXPECT_NE(chunk.type, "iTXt");
        if (chunk.type == "tEXt")
            texts.insert(chunk.data.left(chunk.data.indexOf('\0')), chunk.data.mid(chunk.data.indexOf('\0') + 1));
        if (chunk.type == "IDAT")
            pixelBytes += chunk.data.size();
    }
    EXPECT_EQ(texts.value("Thumb::URI"), ThumbnailCache::fileUri(path));
    EXPECT_EQ(texts.value("Thumb::MTime"), "1600000000");
    // The size is that of the original picture file, not of the thumbnail.
    EXPECT_EQ(texts.value("Thumb::Size"), QByteArray::number(QFileInfo(path).size()));
    // One row of 128 pixels takes 384 bytes and a filter byte, so 96 rows come to 36960 bytes
    // before compression.
    EXPECT_EQ(texts.value("Thumb::Mimetype"), "image/jpeg");
    // One colour packs to a few hundred bytes, not the 37 KB of rows stored as they are.
    EXPECT_LT(pixelBytes, 400);
    EXPECT_TRUE(near(middle(QImage(entry)), Qt::blue));
}

// Gray stays gray and transparency stays, each in the PNG colour type that
// holds it; the rest is RGB without alpha.
TEST_F(Thumbnails, EachEntryIsWrittenInTheSmallestColourTypeThatKeepsItsPixels)
{
    QImage gray(80, 60, QImage::Format_Grayscale8);
    gray.fill(QColor(90, 90, 90));
    QImage clear(80, 60, QImage::Format_ARGB32);
    clear.fill(QColor(255, 0, 0, 100));
    QImage opaque(80, 60, QImage::Format_ARGB32);
    opaque.fill(Qt::green);
    const struct
    {
        const char *name;
        QImage thumb;
        int colourType; // as the PNG header gives it
    } cases[] = {{"gray.png", gray, 0}, {"clear.png", clear, 6}, {"opaque.png", opaque.convertToFormat(QImage::Format_RGB32), 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The black picture only supplies the path, time and size for the entry. The pixels come
        // from the thumbnail passed to `store`, so a thumbnail made from the picture by mistake
        // would show as black.
        const QString path = picture(QString::fromLatin1(c.name), Qt::black);
        ASSERT_TRUE(cache.store(path, c.thumb));
        const QList<fixtures::PngChunk> chunks = fixtures::pngChunks(fixtures::readFile(cache.entryPath(path)));
        ASSERT_FALSE(chunks.isEmpty());
        // The header chunk holds width and height in four bytes each and the bit depth at 8, which
        // puts the colour type at 9. Type 0 is gray, 2 is RGB and 6 is RGB with alpha.
        EXPECT_EQ(int(uchar(chunks.first().data[9])), c.colourType);
        const QImage back = cache.cached(path);
        ASSERT_EQ(back.size(), c.thumb.size());
        // Compared exactly and with alpha: PNG is lossless, so the alpha of 100 has to come back
        // unchanged.
        EXPECT_EQ(back.pixelColor(40, 30).rgba(), c.thumb.pixelColor(40, 30).rgba());
    }
}

TEST_F(Thumbnails, AValidEntryIsUsedWithoutDecodingThePicture)
{
    const QString path = picture(QStringLiteral("hit.jpg"), Qt::green);
    cache.thumbnail(path);
    // The picture is now unreadable, but its time and size are unchanged: the entry holds.
    fixtures::write(dir, QStringLiteral("hit.jpg"), QByteArray(QFileInfo(path).size(), 'x'));
    // Rewriting the file moved its time, which would make the entry stale; setting it back
    // restores the match.
    setModified(path, 1'600'000'000);
    // The file is now a run of the letter x, so green can come from nowhere but the entry.
    EXPECT_TRUE(near(middle(cache.cached(path)), Qt::green));
    EXPECT_TRUE(near(middle(cache.thumbnail(path)), Qt::green));
}

TEST_F(Thumbnails, AStaleOrForeignEntryIsMadeAgain)
{
    const QString path = picture(QStringLiteral("stale.jpg"), Qt::red);
    cache.thumbnail(path);
    // One second later is enough to make the entry stale. `cached` then reports nothing, while
    // `thumbnail` decodes the picture again and records the new time.
    picture(QStringLiteral("stale.jpg"), Qt::yellow, {400, 300}, 1'600'000'001);
    EXPECT_TRUE(cache.cached(path).isNull()) << "the recorded time no longer matches";
    EXPECT_TRUE(near(middle(cache.thumbnail(path)), Qt::yellow));
    EXPECT_EQ(QImage(cache.entryPath(path)).text(QStringLiteral("Thumb::MTime")), QStringLiteral("1600000001"));
    // A picture changed within the same second, to another size.
    fixtures::write(dir, QStringLiteral("stale.jpg"), fixtures::readFile(path) + "more");
    // The time is put back to the recorded one, so the four added bytes are the difference that
    // has to be noticed.
    setModified(path, 1'600'000'001);
    EXPECT_TRUE(cache.cached(path).isNull()) << "the recorded size no longer matches";

    // An entry that names another file (an MD5 clash, a copied cache) or is damaged is not used.
    const QString other = picture(QStringLiteral("other.jpg"), Qt::cyan, {400, 300}, 1'600'000'001);
    // `QFile::copy` does not overwrite, so the name has to be free first.
    QFile::remove(cache.entryPath(other));
    QFile::copy(cache.entryPath(path), cache.entryPath(other));
    EXPECT_TRUE(cache.cached(other).isNull());
    fixtures::write(dir, QStringLiteral("cache/thumbnails/normal/") + QFileInfo(cache.entryPath(other)).fileName(), "\x89PNG junk");
    // The broken entry must not stop the thumbnail from being made, and the next check shows that
    // a good entry has taken its place.
    EXPECT_TRUE(near(middle(cache.thumbnail(other)), Qt::cyan));
    EXPECT_TRUE(near(middle(cache.cached(other)), Qt::cyan));
}

TEST_F(Thumbnails, ACacheThatCannotBeWrittenStillGivesThumbnails)
{
    fixtures::write(dir, QStringLiteral("blocked"), "a file where the cache folder should be");
    // The cache's root is an ordinary file here, so no folder can be created beneath it.
    // `thumbnail` falls back to plain decoding, while `store` reports the failure.
    const ThumbnailCache blocked(dir.filePath(QStringLiteral("blocked")));
    const QString path = picture(QStringLiteral("x.jpg"), Qt::magenta);
    EXPECT_TRUE(near(middle(blocked.thumbnail(path)), Qt::magenta));
    EXPECT_FALSE(blocked.store(path, QImage(4, 4, QImage::Format_RGB32)));
}

TEST_F(Thumbnails, AFolderOfTheCacheThatIsALinkIsNeitherChangedNorWrittenThrough)
{
    const QString path = picture(QStringLiteral("linked.jpg"), Qt::red);
    // The first round makes the "normal" folder a link, the second the cache's root.
    for (const char *linked : {"normal", ""}) {
        SCOPED_TRACE(*linked ? "normal/" : "the cache's own folder");
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        const QString other = elsewhere.filePath(QStringLiteral("folder"));
        ASSERT_TRUE(QDir().mkpath(other));
        // A known mode that differs from the 0700 the cache gives its own folders, so tightening
        // the permissions through the link would show.
        ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0755), 0);
        fixtures::write(elsewhere, QStringLiteral("folder/keep.txt"), "the user's own file");
        const QString root = dir.filePath(QStringLiteral("cache-%1/thumbnails").arg(QLatin1String(linked)));
        // A link cannot be made over an existing name. When the root itself is to be the link,
        // just its parent is created.
        ASSERT_TRUE(QDir().mkpath(*linked ? root : QFileInfo(root).path()));
        const QString link = *linked ? root + QStringLiteral("/normal") : root;
        ASSERT_TRUE(QFile::link(other, link));

        const ThumbnailCache linkedCache(root);
        EXPECT_TRUE(near(middle(linkedCache.thumbnail(path)), Qt::red)) << "the picture still gets its thumbnail";
        EXPECT_FALSE(linkedCache.store(path, QImage(4, 4, QImage::Format_RGB32)));
        struct stat info{};
        // `stat` is given the real folder, so this is the mode of the link's target.
        ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0755u);
        // Folders are listed as well, so a "normal" folder created through a linked root would
        // also be noticed.
        EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("keep.txt")});
        // The link must not have been replaced by a real folder either.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

TEST_F(Thumbnails, APictureInsideTheCacheGetsNoEntryOfItsOwn)
{
    const QString path = picture(QStringLiteral("a.jpg"), Qt::blue);
    const QString entry = cache.entryPath(path);
    cache.thumbnail(path);
    // The entry opened as a picture, by its own name and through a link to the cache.
    const QString throughLink = dir.filePath(QStringLiteral("shortcut"));
    // The same entry gets a second path that does not begin with the cache's root, so comparing
    // path text alone would not recognise it as lying inside.
    ASSERT_TRUE(QFile::link(cache.root(), throughLink));
    for (const QString &inside : {entry, throughLink + QStringLiteral("/normal/") + QFileInfo(entry).fileName()}) {
        SCOPED_TRACE(inside.toStdString());
        EXPECT_TRUE(near(middle(cache.thumbnail(inside)), Qt::blue));
        // A second file here would mean that the cache had stored a thumbnail of its own
        // thumbnail.
        EXPECT_EQ(QDir(cache.root() + QStringLiteral("/normal")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(entry).fileName()});
    }
}

TEST_F(Thumbnails, TheLoaderHandsThumbnailsOutInListOrder)
{
    // The first pictures are the slowest, so the pool finishes them last.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white, Qt::gray};
    QStringList paths;
    for (int i = 0; i < 24; ++i) {
        // The small pictures differ in size, from 63 x 43 up to 83 x 63. Most have to be shrunk to
        // fit the box of 64, but number 3 fits as it is.
        const QSize size = i < 3 ? QSize(3000, 2000) : QSize(60 + i, 40 + i);
        paths << picture(QStringLiteral("p%1.jpg").arg(i), colours[i % 8], size);
    }
    // Two kinds of failure sit in the middle of the list: a file that cannot be decoded and a path
    // with no file. They must give null images without shifting the results after them.
    paths[5] = fixtures::write(dir, QStringLiteral("broken.jpg"), "not a picture");
    paths[9] = dir.filePath(QStringLiteral("missing.jpg"));
    paths << paths[0]; // a repeated line gets its own thumbnail

    // Without a cache, with an empty one, and with the entries the second run made.
    const ThumbnailCache *const runs[] = {nullptr, &cache, &cache};
    for (const ThumbnailCache *withCache : runs) {
        SCOPED_TRACE(withCache ? "cache" : "no cache");
        ThumbnailLoader loader(paths, withCache, {64, 64}, 4);
        ASSERT_EQ(loader.count(), paths.size());
        for (int i = 0; i < loader.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(loader.path(i), paths[i]);
            // Asking in list order means that `take(0)` comes while one of the slowest pictures
            // may still be in work; it has to wait for that result instead of returning null.
            const QImage thumb = loader.take(i);
            if (i == 5 || i == 9) {
                EXPECT_TRUE(thumb.isNull());
                continue;
            }
            ASSERT_FALSE(thumb.isNull());
            EXPECT_LE(std::max(thumb.width(), thumb.height()), 64);
            // Index 24 is the repeated first path, and 24 % 8 = 0 gives its red again.
            EXPECT_TRUE(near(middle(thumb), colours[i % 8])) << middle(thumb).name().toStdString();
        }
    }
}

TEST_F(Thumbnails, ALoaderLeftEarlyStopsItsWork)
{
    QStringList paths;
    // The list has 200 lines but four files, each rewritten 50 times, which gives the loader a
    // long queue from few files.
    for (int i = 0; i < 200; ++i)
        paths << picture(QStringLiteral("many%1.jpg").arg(i % 4), Qt::blue, {1200, 900});
    {
        // The loader is destroyed at the end of this block with one of 200 results taken, so its
        // destructor has to deal with the work still waiting.
        ThumbnailLoader loader(paths, nullptr, {128, 128}, 2);
        EXPECT_FALSE(loader.take(0).isNull());
    }
    // Leaving with nothing taken, or with an index out of range, is as safe.
    ThumbnailLoader idle(paths, &cache, {128, 128}, 2);
    // One index lies before the list and one just past its end; both give a null image.
    EXPECT_TRUE(idle.take(-1).isNull());
    EXPECT_TRUE(idle.take(int(paths.size())).isNull());
}
