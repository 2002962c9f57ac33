#include "platform/imaging/Picture.h"

#include "platform/imaging/Decoders.h"
#include "platform/vcl/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::imaging {

namespace {

enum class Kind { Jpeg, Png, Jp2, J2k, Other };

Kind sniff(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xd8\xff"))
        return Kind::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return Kind::Png;
    if (bytes.startsWith(QByteArray("\x00\x00\x00\x0cjP  \r\n\x87\n", 12)))
        return Kind::Jp2;
    if (bytes.startsWith("\xff\x4f\xff\x51"))
        return Kind::J2k;
    return Kind::Other;
}

detail::Decoded decode(const QByteArray &bytes, const QString &name, const detail::DecodeRequest &request)
{
    switch (sniff(bytes)) {
    case Kind::Jpeg:
        return detail::decodeJpegData(bytes, request);
    case Kind::Png:
        return detail::decodePngData(bytes, request);
    case Kind::Jp2:
        return detail::decodeJpeg2000Data(bytes, false, request);
    case Kind::J2k:
        return detail::decodeJpeg2000Data(bytes, true, request);
    case Kind::Other:
        break;
    }
    return detail::decodeWithQt(bytes, QFileInfo(name).suffix().toLower().toLatin1(), request);
}

vcl::Exception loadError(const QString &path, const QString &reason)
{
    return vcl::Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, reason));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

detail::Decoded decodeFile(const QString &path, const detail::DecodeRequest &request)
{
    detail::Decoded result = decode(readPictureFile(path), path, request);
    if (!result.error.isEmpty())
        throw loadError(path, result.error);
    return result;
}

} // namespace

QByteArray readPictureFile(const QString &path, qint64 maxBytes)
{
    // Non-blocking, so that a FIFO cannot hold the open; the checks below are
    // made on the open descriptor, so a swap of the path cannot slip past them.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw loadError(path, systemReason(errno));
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0)
        throw loadError(path, systemReason(errno));
    if (S_ISDIR(info.st_mode))
        throw loadError(path, QStringLiteral("it is a directory, not a file"));
    if (!S_ISREG(info.st_mode))
        throw loadError(path, QStringLiteral("it is not a regular file"));
    if (info.st_size > maxBytes)
        throw loadError(path, QStringLiteral("the file is too large (%1 bytes; the limit is %2)")
                                  .arg(qint64(info.st_size))
                                  .arg(maxBytes));
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw loadError(path, systemReason(errno));
        if (got == 0)
            break; // cut short while we read: decode what is there
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

QImage readPicture(const QString &path)
{
    return decodeFile(path, {}).image;
}

QImage readThumbnail(const QString &path, QSize box)
{
    return detail::fitInto(decodeFile(path, {box, false}).image, box);
}

QSize pictureSize(const QString &path)
{
    return decodeFile(path, {{}, true}).size;
}

QImage decodePicture(const QByteArray &bytes, const QString &name, QSize box)
{
    detail::Decoded result = decode(bytes, name, {box, false});
    if (!result.error.isEmpty())
        throw vcl::Exception(QStringLiteral("Cannot decode picture: %1").arg(result.error));
    return detail::fitInto(std::move(result.image), box);
}

} // namespace platform::imaging
