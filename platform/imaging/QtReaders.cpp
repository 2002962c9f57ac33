#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <optional>

namespace platform::imaging::detail {

namespace {

// Our own decoders read these; Qt's readers are not asked.
bool ownFormat(const QByteArray &format)
{
    return format == "jpeg" || format == "jpg" || format == "png";
}

// The names our own decoders answer to. They go by the content alone, so a
// file of such a name that none of them reads is a damaged picture.
bool ownName(const QByteArray &extension)
{
    static const QByteArrayList names = {"jpg", "jpeg", "jpe", "jif", "jfif", "png", "jp2", "j2k", "jpc", "j2c"};
    return names.contains(extension);
}

// Whether one of Qt's installed readers goes by that name; the plugins are
// listed once a run, not at every picture.
bool qtReads(const QByteArray &format)
{
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return formats.contains(format);
}

// The format the content shows; where the extension names a format whose
// reader also takes the content, the extension wins the tie.
QByteArray formatOf(QBuffer &buffer, const QByteArray &extension)
{
    if (!extension.isEmpty() && !ownFormat(extension) && qtReads(extension)) {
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

// A bitmap's headers as Qt's reader takes them: an info header of any size
// but the Windows ones is read in the old 12-byte layout.
struct BmpHeader
{
    qint64 pixelOffset = 0; // from the file header
    qint64 infoBytes = 0;
    qint64 width = 0, height = 0;
    int bits = 0;
    qint64 compression = 0;
    qint64 colours = 0;
};

constexpr qint64 kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitfields = 3;

std::optional<BmpHeader> bmpHeader(const QByteArray &bytes)
{
    if (!bytes.startsWith("BM") || bytes.size() < 26)
        return std::nullopt;
    BmpHeader h;
    h.pixelOffset = little(bytes, 10, 4);
    h.infoBytes = little(bytes, 14, 4);
    if (h.infoBytes == 40 || h.infoBytes == 64 || h.infoBytes == 108 || h.infoBytes == 124) {
        if (bytes.size() < 54)
            return std::nullopt;
        h.width = qint32(little(bytes, 18, 4));
        h.height = qint32(little(bytes, 22, 4));
        h.bits = int(little(bytes, 28, 2));
        h.compression = little(bytes, 30, 4);
        h.colours = little(bytes, 46, 4);
    } else {
        h.width = qint16(little(bytes, 18, 2));
        h.height = qint16(little(bytes, 20, 2));
        h.bits = int(little(bytes, 24, 2));
    }
    return h;
}

// Qt's BMP and GIF readers do not report a size they will not read; these
// headers are read here so that an oversized picture is named as such.
QSize declaredSize(const QByteArray &bytes)
{
    if (const std::optional<BmpHeader> bmp = bmpHeader(bytes)) {
        if (bmp->width > 0 && bmp->height != 0 && bmp->height != INT_MIN)
            return QSize(int(bmp->width), int(bmp->height < 0 ? -bmp->height : bmp->height));
    }
    if ((bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) && bytes.size() >= 10)
        return QSize(int(little(bytes, 6, 2)), int(little(bytes, 8, 2)));
    return {};
}

// Whether run-length coded rows starting at `at` reach the last row or the
// end-of-picture code before the file ends.
bool rleRowsWhole(const QByteArray &bytes, qint64 at, qint64 rows, bool fourBits)
{
    const qint64 end = bytes.size();
    qint64 y = 0;
    while (y < rows) {
        if (at + 2 > end)
            return false;
        const uchar count = uchar(bytes[at]);
        const uchar code = uchar(bytes[at + 1]);
        at += 2;
        if (count > 0) // a run of one value
            continue;
        switch (code) {
        case 0: // end of a row
            ++y;
            break;
        case 1: // end of the picture
            return true;
        case 2: // a jump right and down
            if (at + 2 > end)
                return false;
            y += uchar(bytes[at + 1]);
            at += 2;
            break;
        default: { // `code` pixels as they are, padded to whole 16-bit words
            const qint64 data = fourBits ? (code + 1) / 2 : code;
            at += data + (data & 1);
            if (at > end)
                return false;
        }
        }
    }
    return true;
}

// Qt's reader leaves the rows a bitmap lacks blank, so a file cut anywhere
// in its pixels would be a picture of the full declared size.
bool bmpWhole(const QByteArray &bytes)
{
    const std::optional<BmpHeader> h = bmpHeader(bytes);
    if (!h || h->width <= 0 || h->height == 0 || h->height == INT_MIN || h->bits > 32)
        return true; // the reader refuses it itself
    const qint64 rows = h->height < 0 ? -h->height : h->height;
    // The pixels follow the masks and the colour table, or start later where the file header says.
    qint64 start = 14 + h->infoBytes;
    if (h->compression == kBmpBitfields && h->infoBytes < 108)
        start += 12;
    if (h->bits <= 8)
        start += (h->colours != 0 ? h->colours : qint64(1) << h->bits) * (h->infoBytes == 12 ? 3 : 4);
    start = std::max(start, h->pixelOffset);
    if (h->compression == kBmpRle8 || h->compression == kBmpRle4)
        return rleRowsWhole(bytes, start, rows, h->compression == kBmpRle4);
    // Every row is padded to whole 32-bit words, the last one too.
    const qint64 rowBytes = (h->width * h->bits + 31) / 32 * 4;
    const qint64 room = bytes.size() - start;
    return room >= 0 && (rowBytes == 0 || room / rowBytes >= rows);
}

// Qt's reader hands out the frame it has so far when the data runs out, so
// the blocks are walked here: every one must be whole. A file that ends
// between blocks, only its trailer missing, keeps its whole frames.
bool gifWhole(const QByteArray &bytes)
{
    const qint64 end = bytes.size();
    const auto colourTable = [&](qint64 flagsAt) {
        const uchar flags = uchar(bytes[flagsAt]);
        return (flags & 0x80) != 0 ? qint64(3) << ((flags & 7) + 1) : 0;
    };
    // Sub-blocks, each led by its length, up to an empty one.
    const auto skipBlocks = [&](qint64 &at) {
        while (at < end) {
            const uchar length = uchar(bytes[at++]);
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    if (end < 13)
        return false;
    qint64 at = 13 + colourTable(10);
    int frames = 0;
    while (at < end) {
        switch (bytes[at++]) {
        case ';':
            return true;
        case '!':
            ++at; // the extension's label
            if (!skipBlocks(at))
                return false;
            break;
        case ',':
            if (at + 9 > end)
                return false;
            at += 9 + colourTable(at + 8) + 1; // the descriptor, its colours, the code size
            if (!skipBlocks(at))
                return false;
            ++frames;
            break;
        default:
            return true; // not a block: what the reader makes of it is its own affair
        }
    }
    return frames > 0;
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
        result.unknownFormat = !ownName(extension) && !qtReads(extension);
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
    if ((format == "bmp" && !bmpWhole(bytes)) || (format == "gif" && !gifWhole(bytes))) {
        result.error = QStringLiteral("the picture ends before its last row");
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
