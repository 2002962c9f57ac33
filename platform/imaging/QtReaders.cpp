#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"

#include <QBuffer>
#include <QImageReader>

namespace platform::imaging::detail {

namespace {

// Our own decoders read these; Qt's readers are not asked.
bool ownFormat(const QByteArray &format)
{
    return format == "jpeg" || format == "jpg" || format == "png";
}

// The format the content shows; where the extension names a format whose
// reader also takes the content, the extension wins the tie.
QByteArray formatOf(QBuffer &buffer, const QByteArray &extension)
{
    if (!extension.isEmpty() && !ownFormat(extension) && QImageReader::supportedImageFormats().contains(extension)) {
        QImageReader probe(&buffer, extension);
        probe.setDecideFormatFromContent(false);
        const bool takes = probe.canRead();
        buffer.seek(0);
        if (takes)
            return extension;
    }
    QByteArray format = QImageReader::imageFormat(&buffer);
    buffer.seek(0);
    return ownFormat(format) ? QByteArray() : format;
}

} // namespace

Decoded decodeWithQt(const QByteArray &bytes, const QByteArray &extension, const DecodeRequest &request)
{
    Decoded result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatOf(buffer, extension);
    if (format.isEmpty()) {
        result.error = QStringLiteral("not a picture in any known format");
        return result;
    }
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // Qt's own ceiling, in megabytes, for what the header does not declare.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1 << 20)) + 1);
    result.size = reader.size();
    if (result.size.isValid()) {
        result.error = sizeRefusal(result.size.width(), result.size.height());
        if (!result.error.isEmpty() || request.headerOnly)
            return result;
    }
    const MemoryTurn turn(result.size.isValid() ? qint64(result.size.width()) * result.size.height() * 4 : 0);
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    if (!result.size.isValid())
        result.size = image.size();
    if (request.headerOnly)
        return result;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    result.image = std::move(image);
    return result;
}

} // namespace platform::imaging::detail
