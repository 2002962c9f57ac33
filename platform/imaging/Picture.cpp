/*
 * Turns picture files, or bytes already in memory, into images by handing them to the decoder that
 * their leading bytes call for. The path-based readers share one route: the file is read whole,
 * its signature picks a decoder, and a reported error becomes an exception naming the path.
 * Decoders report failure through the result's error text, so that is checked before the image or
 * size is used.
 */
#include "platform/imaging/Picture.h"

#include "platform/SafeFile.h"
#include "platform/imaging/Decoders.h"
#include "platform/vcl/Exception.h"

#include <QFileInfo>

#include <cerrno>

namespace platform::imaging {

namespace {

enum class Kind { Jpeg, Png, Jp2, J2k, Other };

Kind sniff(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xd8\xff"))
        return Kind::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return Kind::Png;
    // The length of 12 is needed because the signature starts with zero bytes: without it the
    // array would end up empty, and an empty prefix matches every file.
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
    // Only the last suffix counts, in lower case: "scan.old.TIF" gives "tif", and an empty name
    // gives an empty hint.
    return detail::decodeWithQt(bytes, QFileInfo(name).suffix().toLower().toLatin1(), request);
}

vcl::Exception loadError(const QString &path, const QString &reason)
{
    return vcl::Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, reason));
}


detail::Decoded decodeFile(const QString &path, const detail::DecodeRequest &request)
{
    detail::Decoded result = decode(readPictureFile(path), path, request);
    // Tested before the plain error, since an unknown format carries error text too and would
    // otherwise lose its own exception type.
    if (result.unknownFormat)
        throw UnknownPictureFormat(loadError(path, result.error).message());
    if (!result.error.isEmpty())
        throw loadError(path, result.error);
    return result;
}

} // namespace

QByteArray readPictureFile(const QString &path, qint64 maxBytes)
{
    QByteArray bytes;
    FileFailure failure;
    switch (readRegularFile(path, maxBytes, true, bytes, failure)) {
    case ReadResult::Read:
        return bytes;
    case ReadResult::Missing:
        throw loadError(path, systemReason(ENOENT));
    case ReadResult::Failed:
        break;
    }
    // The reader has refused the file already; these look again only for the words.
    switch (failure.kind) {
    case FileFailure::NotRegular:
        throw loadError(path, QFileInfo(path).isDir() ? QStringLiteral("it is a directory, not a file")
                                                       : QStringLiteral("it is not a regular file"));
    case FileFailure::TooLarge:
        throw loadError(path, QStringLiteral("the file is too large (%1 bytes; the limit is %2)")
                                  .arg(QFileInfo(path).size())
                                  .arg(maxBytes));
    case FileFailure::System:
    case FileFailure::Link:
        break;
    }
    throw loadError(path, failure.reason);
}

QImage readPicture(const QString &path)
{
    return decodeFile(path, {}).image;
}

QImage readThumbnail(const QString &path, QSize box)
{
    // The PNG and Qt decoders ignore the box and return full size, so the fitting is left to this
    // step.
    return detail::fitInto(decodeFile(path, {box, false}).image, box);
}

QSize pictureSize(const QString &path)
{
    // Only the decoding is cut short; the file is still read whole, so the byte limit applies here
    // too.
    return decodeFile(path, {{}, true}).size;
}

QImage decodePicture(const QByteArray &bytes, const QString &name, QSize box)
{
    detail::Decoded result = decode(bytes, name, {box, false});
    // An unknown format is not told apart here: it raises the same plain exception as a damaged
    // picture.
    if (!result.error.isEmpty())
        throw vcl::Exception(QStringLiteral("Cannot decode picture: %1").arg(result.error));
    return detail::fitInto(std::move(result.image), box);
}

} // namespace platform::imaging
