#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"

#include <QBuffer>
#include <QImageReader>

#include <climits>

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

qint64 little(const QByteArray &bytes, qsizetype at, int width)
{
    qint64 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes[at + i]);
    return value;
}

// Qt's BMP and GIF readers do not report a size they will not read; these
// headers are read here so that an oversized picture is named as such.
QSize declaredSize(const QByteArray &bytes)
{
    if (bytes.startsWith("BM") && bytes.size() >= 26) {
        if (little(bytes, 14, 4) == 12)
            return QSize(int(little(bytes, 18, 2)), int(little(bytes, 20, 2)));
        const auto width = qint32(little(bytes, 18, 4));
        const auto height = qint32(little(bytes, 22, 4));
        if (width > 0 && height != 0 && height != INT_MIN)
            return QSize(width, height < 0 ? -height : height);
    }
    if ((bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) && bytes.size() >= 10)
        return QSize(int(little(bytes, 6, 2)), int(little(bytes, 8, 2)));
    return {};
}

} // namespace

Decoded decodeWithQt(const QByteArray &bytes, const QByteArray &extension, const DecodeRequest &request)
{
    Decoded result;
    if (const QSize declared = declaredSize(bytes); declared.isValid()) {
        result.error = sizeRefusal(declared.width(), declared.height());
        if (!result.error.isEmpty())
            return result;
    }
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
