// The readers that take a file's path: the input goes to a scratch file first.

#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "platform/IniFile.h"
#include "platform/TZipForge.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/vcl/Exception.h"
#include "update/UpdateLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <utime.h>
#include <zlib.h>

namespace fuzzing {

namespace {

// The entry's bytes, or nothing when the archive refuses it; an error that
// does not name the archive is a finding of its own.
std::optional<QByteArray> extract(platform::TZipForge &zip, const QString &entry, const QString &path)
{
    try {
        return zip.ExtractToBytes(entry);
    } catch (const vcl::Exception &e) {
        if (!e.message().contains(path))
            std::abort();
        return std::nullopt;
    }
}

// The PNG with each tEXt chunk "Thumb::URI" of the value "@URI@" given `uri`
// instead, its length and checksum made anew; everything else as it is.
QByteArray withUri(const QByteArray &png, const QByteArray &uri)
{
    static const QByteArray placeholder = QByteArrayLiteral("Thumb::URI\0@URI@");
    QByteArray out = png.left(8);
    qsizetype at = 8;
    while (png.size() - at >= 12) {
        const auto *p = reinterpret_cast<const uchar *>(png.constData() + at);
        const quint32 length = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        if (length > quint64(png.size() - at - 12))
            break;
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, qsizetype(length));
        if (type == "tEXt" && data == placeholder) {
            const QByteArray body = type + "Thumb::URI" + '\0' + uri;
            const auto big = [](quint32 v) {
                const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
                return QByteArray(bytes, 4);
            };
            out += big(quint32(body.size() - 4)) + body
                   + big(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
        } else {
            out += png.mid(at, 12 + qsizetype(length));
        }
        at += 12 + qsizetype(length);
    }
    return out + png.mid(at);
}

bool startsAsWebAddress(const QString &link)
{
    return link.startsWith(u"http://", Qt::CaseInsensitive) || link.startsWith(u"https://", Qt::CaseInsensitive);
}

} // namespace

void readZipInput(const std::uint8_t *data, std::size_t size)
{
    static ScratchFile scratch;
    const QString path = scratch.hold(wrap(data, size));
    platform::TZipForge zip;
    zip.FileName = path;
    try {
        zip.OpenArchive();
    } catch (const vcl::Exception &e) {
        if (zip.isOpen() || !e.message().contains(path))
            std::abort();
        return;
    }
    if (!zip.isOpen())
        std::abort();
    // The name the quote page asks for, then again in other letter case from
    // the archive left open: both reads give the same answer.
    const std::optional<QByteArray> first = extract(zip, QStringLiteral("Quote.txt"), path);
    const std::optional<QByteArray> again = extract(zip, QStringLiteral("QUOTE.txt"), path);
    if (first != again)
        std::abort();
    if (first && first->size() > platform::TZipForge::MaxEntrySize)
        std::abort();
}

void readIniInput(const std::uint8_t *data, std::size_t size)
{
    static ScratchFile scratch;
    const platform::TIniFile ini(scratch.hold(wrap(data, size)));
    // A line feed is no value any line can give, so it stands for "missing".
    const QString missing = QStringLiteral("\n");
    for (const QString &section : {QStringLiteral("56"), QStringLiteral("0")}) {
        for (const QString &key : {QStringLiteral("Version"), QStringLiteral("DLink")}) {
            const QString value = ini.ReadString(section, key, missing);
            // A value is one line, trimmed.
            if (value != missing
                && (value.contains(u'\n') || value.contains(u'\r') || value.startsWith(u' ') || value.endsWith(u' ')
                    || value.startsWith(u'\t') || value.endsWith(u'\t')))
                std::abort();
            if (ini.ReadString(section, key.toUpper(), missing) != value)
                std::abort();
        }
    }
    const alearo::update::CheckResult result = alearo::update::readReply(
        [&ini](const QString &section, const QString &key, const QString &defaultValue) {
            return ini.ReadString(section, key, defaultValue);
        },
        56, QStringLiteral("2016.6"));
    // The link the check offers is a web address, or none.
    if (!result.link.isEmpty() && !startsAsWebAddress(result.link))
        std::abort();
}

void readThumbnailEntryInput(const std::uint8_t *data, std::size_t size)
{
    // One picture for the whole run, of a fixed size and time; an input's
    // URI "@URI@" becomes the picture's, so that an entry can match it.
    static const QTemporaryDir dir;
    static const QString picture = [] {
        const QString path = dir.filePath(QStringLiteral("picture.jpg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("a picture of 24 bytes...") != 24)
            std::abort();
        file.close();
        const utimbuf times{1'600'000'000, 1'600'000'000};
        ::utime(QFile::encodeName(path).constData(), &times);
        return path;
    }();
    static const platform::imaging::ThumbnailCache cache(dir.filePath(QStringLiteral("thumbnails")));
    static const QString entry = [] {
        const QString path = cache.entryPath(picture);
        if (!QDir().mkpath(QFileInfo(path).path()))
            std::abort();
        return path;
    }();
    const QByteArray bytes = withUri(wrap(data, size), platform::imaging::ThumbnailCache::fileUri(picture));
    QFile file(entry);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    const QImage thumb = cache.cached(picture);
    if (!thumb.isNull() && (thumb.width() > 128 || thumb.height() > 128))
        std::abort();
}

} // namespace fuzzing
