#include "platform/imaging/ThumbnailCache.h"

#include "platform/SafeFile.h"
#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::imaging {

namespace {

constexpr qint64 kMaxEntryBytes = 4 << 20;

// What an entry records of its picture, all from one look at the file.
struct PictureFacts
{
    QByteArray uri;
    qint64 modified = 0; // whole seconds
    qint64 size = 0;
};

std::optional<PictureFacts> factsOf(const QString &absolutePath)
{
    struct stat info{};
    if (::stat(QFile::encodeName(absolutePath).constData(), &info) != 0)
        return std::nullopt;
    return PictureFacts{ThumbnailCache::fileUri(absolutePath), qint64(info.st_mtime), qint64(info.st_size)};
}

// The entry's file name: the MD5 of the picture's URI, in hex, and ".png".
QByteArray entryName(const QString &absolutePath)
{
    return QCryptographicHash::hash(ThumbnailCache::fileUri(absolutePath), QCryptographicHash::Md5).toHex() + ".png";
}

quint32 bigEndian(const char *at)
{
    const auto *u = reinterpret_cast<const uchar *>(at);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | u[3];
}

// The desktop's programs judge an entry by its uncompressed text chunks
// alone: Thumb::URI and Thumb::MTime must be there and match, and a
// Thumb::Size that is there must match too. A key kept compressed (zTXt,
// iTXt) counts as missing. The same judgement here keeps the two in step: an
// entry they would make again is made again here too, and one they take is
// taken as it is. `side` gets the larger side the header declares.
bool validEntry(const QByteArray &png, const PictureFacts &facts, int &side)
{
    static const QByteArray kSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    if (!png.startsWith(kSignature))
        return false;
    const auto number = [](qint64 expected) { return QByteArray::number(expected); };
    bool uri = false, modified = false;
    side = 0;
    for (qsizetype at = kSignature.size(); png.size() - at >= 12;) {
        const qint64 length = bigEndian(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (length > png.size() - at - 12)
            break;
        const char *data = png.constData() + at + 8;
        if (type == "IHDR" && length >= 8) {
            side = int(std::min<qint64>(std::max(bigEndian(data), bigEndian(data + 4)), INT_MAX));
        } else if (type == "tEXt") {
            // A key, a NUL, and the value; a chunk without the NUL says nothing.
            const QByteArray chunk(data, qsizetype(length));
            const qsizetype split = chunk.indexOf('\0');
            const QByteArray key = chunk.left(split);
            const QByteArray value = chunk.mid(split + 1);
            if (split < 0) {
                // not a key
            } else if (key == "Thumb::URI") {
                uri = value == facts.uri;
                if (!uri)
                    return false;
            } else if (key == "Thumb::MTime") {
                modified = value == number(facts.modified);
                if (!modified)
                    return false;
            } else if (key == "Thumb::Size" && value != number(facts.size)) {
                return false;
            }
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    return uri && modified;
}

QString absolute(const QString &path)
{
    // One picture should give one spelling, since the entry's name is hashed from it: "/a/./b.png"
    // and "/a/b.png" both become "/a/b.png". Symbolic links are not resolved.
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

// Writes the entry `name` of the cache at `cacheRoot` for the picture.
bool writeEntry(const QString &cacheRoot, const QByteArray &name, const QString &picture, const PictureFacts &facts,
                const QImage &thumb)
{
    if (thumb.isNull() || inside(picture, cacheRoot))
        return false;
    const QString root = absolute(cacheRoot);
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

    std::vector<detail::PngText> texts = {
        {"Thumb::URI", facts.uri},
        {"Thumb::MTime", QByteArray::number(facts.modified)},
        {"Thumb::Size", QByteArray::number(facts.size)},
    };
    // Named from the file's name alone: its content has been read once already.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(picture, QMimeDatabase::MatchExtension);
    if (type.name().startsWith(u"image/"))
        texts.push_back({"Thumb::Mimetype", type.name().toLatin1()});
    texts.push_back({"Software", "Alearo"});
    QString error;
    const int side = ThumbnailCache::kNormalSize;
    const QByteArray png = detail::encodePngData(detail::fitInto(thumb, QSize(side, side)), texts, error);
    if (png.isEmpty())
        return false;
    // Private to the user (0600), replacing the entry once whole, inside the
    // folder checked above.
    FileReplacer file(normal.fd, name);
    FileFailure failure;
    return file.open(failure) && file.write(png.constData(), png.size(), failure) && file.commit(0600, false, failure);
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
    // The characters the desktop's programs keep as they are (";" is not one
    // of them); every other byte of the name is escaped with capital hex
    // digits. The cache's entry names are the MD5 of this text, so a single
    // difference would miss every entry the others made.
    static const QByteArray kKept = QByteArrayLiteral("-._~!$&'()*+,=:@/");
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
    return m_root + QStringLiteral("/normal/") + QString::fromLatin1(entryName(absolute(picturePath)));
}

QImage ThumbnailCache::cached(const QString &picturePath) const
{
    const std::optional<PictureFacts> facts = factsOf(absolute(picturePath));
    if (!facts)
        return {};
    QByteArray bytes;
    try {
        bytes = readPictureFile(entryPath(picturePath), kMaxEntryBytes);
    } catch (const vcl::Exception &) {
        return {};
    }
    int side = 0;
    if (!validEntry(bytes, *facts, side) || side > kNormalSize)
        return {};
    return detail::decodePngData(bytes, {}).image;
}

QImage ThumbnailCache::thumbnail(const QString &picturePath) const
{
    QImage thumb = cached(picturePath);
    if (!thumb.isNull())
        return thumb;
    // The picture's time and size are taken before it is read: a picture
    // changed meanwhile then no longer matches its entry and is made again.
    const QString picture = absolute(picturePath);
    const std::optional<PictureFacts> facts = factsOf(picture);
    thumb = readThumbnail(picturePath, QSize(kNormalSize, kNormalSize));
    if (facts)
        writeEntry(m_root, entryName(picture), picture, *facts, thumb);
    return thumb;
}

bool ThumbnailCache::store(const QString &picturePath, const QImage &thumb) const
{
    const QString picture = absolute(picturePath);
    const std::optional<PictureFacts> facts = factsOf(picture);
    return facts && writeEntry(m_root, entryName(picture), picture, *facts, thumb);
}

} // namespace platform::imaging
