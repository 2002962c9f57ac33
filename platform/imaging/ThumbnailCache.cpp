#include "platform/imaging/ThumbnailCache.h"

#include "platform/SafeFile.h"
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

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whether `path` lies inside `folder`, by name or reached through links. An
// entry of the cache opened as a picture gets no entry of its own: a list of
// the cache's files would otherwise grow the cache at every look.
bool inside(const QString &path, const QString &folder)
{
    const auto within = [](const QString &p, const QString &f) { return !f.isEmpty() && p.startsWith(f + u'/'); };
    return within(absolute(path), absolute(folder))
           || within(QFileInfo(path).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
}

// A folder open by its descriptor, closed when it goes.
struct Folder
{
    explicit Folder(int descriptor)
        : fd(descriptor)
    {
    }
    ~Folder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd;
};

// One of the cache's own folders, made when missing and closed to others. A
// link at its name is not followed: the cache then stores nothing rather
// than change the mode of, or write into, the folder that the link names.
Folder ownFolder(int parent, const QByteArray &name)
{
    if (parent < 0)
        return Folder(-1);
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name.constData(), kFlags);
    if (fd < 0 && errno == ENOENT && (::mkdirat(parent, name.constData(), 0700) == 0 || errno == EEXIST))
        fd = ::openat(parent, name.constData(), kFlags);
    if (fd >= 0)
        ::fchmod(fd, 0700);
    return Folder(fd);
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
    const QByteArray md5 = QCryptographicHash::hash(fileUri(absolute(picturePath)), QCryptographicHash::Md5).toHex();
    return m_root + QStringLiteral("/normal/") + QString::fromLatin1(md5) + QStringLiteral(".png");
}

QImage ThumbnailCache::cached(const QString &picturePath) const
{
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
    if (!size.isValid() || size.width() > kNormalSize || size.height() > kNormalSize)
        return {};
    QImage thumb = reader.read();
    if (thumb.isNull() || !sameSeconds(thumb.text(QStringLiteral("Thumb::MTime")), *modified))
        return {};
    const QString uri = thumb.text(QStringLiteral("Thumb::URI"));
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
    store(picturePath, thumb);
    return thumb;
}

bool ThumbnailCache::store(const QString &picturePath, const QImage &thumb) const
{
    const QString picture = absolute(picturePath);
    // The time is taken before the thumbnail is written: a picture changed
    // meanwhile then no longer matches its entry and is made again.
    const std::optional<qint64> modified = modifiedSeconds(picture);
    if (!modified || thumb.isNull() || inside(picture, m_root))
        return false;
    const QString root = absolute(m_root);
    const QString parent = QFileInfo(root).path();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    const Folder above(::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (above.fd < 0)
        return false;
    const Folder top = ownFolder(above.fd, QFile::encodeName(QFileInfo(root).fileName()));
    const Folder normal = ownFolder(top.fd, "normal");
    if (normal.fd < 0)
        return false;

    QImage tagged = thumb;
    tagged.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(fileUri(picture)));
    tagged.setText(QStringLiteral("Thumb::MTime"), QString::number(*modified));
    tagged.setText(QStringLiteral("Software"), QStringLiteral("Alearo"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Light compression: a thumbnail is small either way, and is written while the user waits.
    writer.setCompression(1);
    if (!writer.write(tagged))
        return false;
    // Private to the user (0600), replacing the entry once whole, inside the
    // folder checked above.
    FileReplacer file(normal.fd, QFile::encodeName(QFileInfo(entryPath(picture)).fileName()));
    FileFailure failure;
    return file.open(failure) && file.write(png.constData(), png.size(), failure) && file.commit(0600, false, failure);
}

} // namespace platform::imaging
