/*
 * Keeps thumbnails as PNG files in the "normal" folder under a root, each named by the MD5 of its
 * picture's file URI. thumbnail() asks cached() first and, on a miss, decodes the picture and
 * hands the result to store(). An entry carries the picture's URI and modification time as PNG
 * text, and cached() refuses it when the time differs or a recorded URI names another picture. No
 * index is held in memory: each lookup goes to the disk.
 */
#include "platform/imaging/ThumbnailCache.h"

#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>

#include <sys/stat.h>

namespace platform::imaging {

namespace {

constexpr qint64 kMaxEntryBytes = 4 << 20;

// Whole seconds of the picture's last modification, as the cache records it.
std::optional<qint64> modifiedSeconds(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return qint64(info.st_mtime);
}

bool sameSeconds(const QString &recorded, qint64 seconds)
{
    // Whole numbers are compared exactly; a time with a fraction is cut to seconds, so
    // "1700000000.25" matches 1700000000. Missing or unreadable text matches nothing.
    bool whole = false;
    const qint64 value = recorded.toLongLong(&whole);
    if (whole)
        return value == seconds;
    bool number = false;
    const double fraction = recorded.toDouble(&number);
    return number && qint64(fraction) == seconds;
}

QString absolute(const QString &path)
{
    // One picture should give one spelling, since the entry's name is hashed from it: "/a/./b.png"
    // and "/a/b.png" both become "/a/b.png". Symbolic links are not resolved.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

ThumbnailCache::ThumbnailCache(QString root)
    : m_root(std::move(root))
{
}

QString ThumbnailCache::defaultRoot()
{
    // Honours $XDG_CACHE_HOME, with ~/.cache when it is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QByteArray ThumbnailCache::fileUri(const QString &absolutePath)
{
    // The characters a URI path may hold as they are; every other byte of
    // the UTF-8 name is escaped with capital hex digits.
    static const QByteArray kKept = QByteArrayLiteral("-._~!$&'()*+,;=:@/");
    QByteArray uri = QByteArrayLiteral("file://");
    for (const char c : QFile::encodeName(absolutePath)) {
        const auto u = uchar(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || kKept.contains(c)) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            uri += escaped;
        }
    }
    return uri;
}

QString ThumbnailCache::entryPath(const QString &picturePath) const
{
    // The name depends on the path alone, so a changed picture keeps its entry name and the new
    // thumbnail replaces the old one.
    const QByteArray md5 = QCryptographicHash::hash(fileUri(absolute(picturePath)), QCryptographicHash::Md5).toHex();
    return m_root + QStringLiteral("/normal/") + QString::fromLatin1(md5) + QStringLiteral(".png");
}

QImage ThumbnailCache::cached(const QString &picturePath) const
{
    // A picture that is gone or cannot be examined has no valid entry, even if a file for it
    // remains in the cache.
    const std::optional<qint64> modified = modifiedSeconds(picturePath);
    if (!modified)
        return {};
    QByteArray bytes;
    try {
        bytes = readPictureFile(entryPath(picturePath), kMaxEntryBytes);
    } catch (const vcl::Exception &) {
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(16);
    const QSize size = reader.size();
    // Checked from the header, before any pixels are decoded.
    if (!size.isValid() || size.width() > kNormalSize || size.height() > kNormalSize)
        return {};
    QImage thumb = reader.read();
    if (thumb.isNull() || !sameSeconds(thumb.text(QStringLiteral("Thumb::MTime")), *modified))
        return {};
    const QString uri = thumb.text(QStringLiteral("Thumb::URI"));
    // An entry without a URI is accepted on its time alone.
    if (!uri.isEmpty() && uri.toUtf8() != fileUri(absolute(picturePath)))
        return {};
    if (thumb.format() != QImage::Format_RGB32 && thumb.format() != QImage::Format_ARGB32)
        thumb.convertTo(thumb.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return thumb;
}

QImage ThumbnailCache::thumbnail(const QString &picturePath) const
{
    QImage thumb = cached(picturePath);
    if (!thumb.isNull())
        return thumb;
    thumb = readThumbnail(picturePath, QSize(kNormalSize, kNormalSize));
    // The result is ignored on purpose: a cache that cannot be written costs time at the next
    // call, but the caller still gets the thumbnail. An exception from readThumbnail passes
    // through to the caller.
    store(picturePath, thumb);
    return thumb;
}

bool ThumbnailCache::store(const QString &picturePath, const QImage &thumb) const
{
    const QString picture = absolute(picturePath);
    // The time is taken before the thumbnail is written: a picture changed
    // meanwhile then no longer matches its entry and is made again.
    const std::optional<qint64> modified = modifiedSeconds(picture);
    const QString folder = m_root + QStringLiteral("/normal");
    // Pictures inside the cache itself are not stored, or viewing the cache folder would add
    // entries for entries. The slash keeps a neighbour such as "thumbnails2" from matching.
    if (!modified || thumb.isNull() || picture.startsWith(m_root + QLatin1Char('/')))
        return false;
    for (const QString &dir : {m_root, folder}) {
        if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
            return false;
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A fresh file, private to the user (0600), renamed over the entry once whole.
    QTemporaryFile file(folder + QStringLiteral("/alearo-XXXXXX.png"));
    if (!file.open())
        return false;
    // The texts go onto a copy, so the caller's image stays untagged.
    QImage tagged = thumb;
    tagged.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(fileUri(picture)));
    tagged.setText(QStringLiteral("Thumb::MTime"), QString::number(*modified));
    tagged.setText(QStringLiteral("Software"), QStringLiteral("Alearo"));
    QImageWriter writer(&file, "png");
    // Light compression: a thumbnail is small either way, and is written while the user waits.
    writer.setCompression(1);
    // The flush must come before the rename, or the entry could appear under its final name with
    // its last bytes still in the buffer.
    if (!writer.write(tagged) || !file.flush())
        return false;
    // Both names lie in the same folder, so the rename replaces an older entry in one step and
    // readers never meet half a file. On this and the earlier failures the temporary file removes
    // itself.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(entryPath(picture)).constData()) != 0)
        return false;
    // The file now lives under the entry's name, so there is no temporary file left to remove.
    file.setAutoRemove(false);
    return true;
}

} // namespace platform::imaging
