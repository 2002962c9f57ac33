#include "platform/imaging/Decoders.h"

#include <algorithm>
#include <climits>
#include <optional>

// What a JPEG 2000 file declares, read before OpenJPEG sees it: the decoder
// allocates its tile tables, and the channels of a palette, from these numbers
// while it reads the header, so a hostile header must be stopped here.

namespace platform::imaging::detail {

namespace {

// Each tile of each component costs the decoder about a kilobyte of tables
// before a single pixel is read.
constexpr qint64 kMaxTileComponents = 65536;

constexpr quint32 kCodestreamBox = 0x6a703263; // "jp2c"
constexpr quint32 kHeaderBox = 0x6a703268;     // "jp2h"
constexpr quint32 kPaletteBox = 0x70636c72;    // "pclr"

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | uchar(bytes[at + i]);
    return value;
}

struct Box
{
    qsizetype body;
    qsizetype end;
};

// The first box of `type` among those from `at` to `end`; none when the boxes
// run past their bounds before it.
std::optional<Box> findBox(const QByteArray &bytes, qsizetype at, qsizetype end, quint32 type)
{
    while (at + 8 <= end) {
        quint64 length = bigEndian(bytes, at, 4);
        qsizetype body = at + 8;
        if (length == 1) {
            if (at + 16 > end)
                return std::nullopt;
            length = quint64(bigEndian(bytes, at + 8, 4)) << 32 | bigEndian(bytes, at + 12, 4);
            body = at + 16;
        } else if (length == 0) {
            length = quint64(end - at);
        }
        if (length < quint64(body - at) || length > quint64(end - at))
            return std::nullopt;
        if (bigEndian(bytes, at + 4, 4) == type)
            return Box{body, at + qsizetype(length)};
        at += qsizetype(length);
    }
    return std::nullopt;
}

QString checkPalette(const QByteArray &bytes)
{
    const std::optional<Box> header = findBox(bytes, 0, bytes.size(), kHeaderBox);
    const std::optional<Box> palette = header ? findBox(bytes, header->body, header->end, kPaletteBox) : std::nullopt;
    if (!palette)
        return {};
    // Each palette column becomes a whole picture-sized channel.
    const int columns = palette->body + 3 <= palette->end ? uchar(bytes[palette->body + 2]) : 0;
    if (columns < 1 || columns > 4)
        return QStringLiteral("unsupported palette (%1 colour columns)").arg(columns);
    return {};
}

} // namespace

QString checkJpeg2000Header(const QByteArray &bytes, bool codestream, QSize &size)
{
    qsizetype start = 0;
    if (!codestream) {
        const std::optional<Box> box = findBox(bytes, 0, bytes.size(), kCodestreamBox);
        start = box ? box->body : -1;
    }
    const QString damaged = QStringLiteral("damaged JPEG 2000 picture (no image size)");
    if (start < 0 || start + 42 > bytes.size() || bigEndian(bytes, start, 4) != 0xff4fff51u)
        return damaged;
    const qsizetype siz = start + 4; // after SOC and the SIZ marker itself
    const qint64 xsiz = bigEndian(bytes, siz + 4, 4), ysiz = bigEndian(bytes, siz + 8, 4);
    const qint64 xo = bigEndian(bytes, siz + 12, 4), yo = bigEndian(bytes, siz + 16, 4);
    const qint64 xt = bigEndian(bytes, siz + 20, 4), yt = bigEndian(bytes, siz + 24, 4);
    const qint64 xto = bigEndian(bytes, siz + 28, 4), yto = bigEndian(bytes, siz + 32, 4);
    const qint64 components = bigEndian(bytes, siz + 36, 2);
    if (xsiz <= xo || ysiz <= yo || xt == 0 || yt == 0 || xto > xo || yto > yo)
        return damaged;
    size = QSize(int(std::min<qint64>(xsiz - xo, INT_MAX)), int(std::min<qint64>(ysiz - yo, INT_MAX)));
    if (QString refusal = sizeRefusal(xsiz - xo, ysiz - yo); !refusal.isEmpty())
        return refusal;
    if (components == 0 || components > 4)
        return QStringLiteral("unsupported number of colour components (%1)").arg(components);
    const qint64 tiles = ((xsiz - xto + xt - 1) / xt) * ((ysiz - yto + yt - 1) / yt);
    if (tiles * components > kMaxTileComponents)
        return QStringLiteral("the picture has too many tiles (%1)").arg(tiles);
    return codestream ? QString() : checkPalette(bytes);
}

} // namespace platform::imaging::detail
