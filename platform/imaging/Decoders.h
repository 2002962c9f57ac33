#pragma once

// The format decoders behind Picture.h; internal to the imaging layer.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

namespace platform::imaging::detail {

struct DecodeRequest
{
    QSize box;               // empty: full size
    bool headerOnly = false; // only the declared size is wanted
};

struct Decoded
{
    QImage image;
    QSize size;    // as the header declares it
    QString error; // empty on success
    bool unknownFormat = false; // the error: neither content nor name shows a format read here
};

Decoded decodeJpegData(const QByteArray &bytes, const DecodeRequest &request);

// A JPEG decoded top down into 24-bit blue-green-red rows, a band of rows at
// a time, so the whole picture is never held. `start` takes the size and
// `band` the first row's number, the rows, their count and the row stride;
// either returning false stops the decode.
struct JpegBandSink
{
    std::function<bool(QSize)> start;
    std::function<bool(int y, const uchar *rows, int count, int stride)> band;
};
enum class JpegStream { Done, Stopped, Failed, Unsupported /* CMYK: decode it whole */ };
JpegStream streamJpegBgr(const QByteArray &bytes, const JpegBandSink &sink, QString &error);
Decoded decodePngData(const QByteArray &bytes, const DecodeRequest &request);

// A picture as a PNG file at zlib's usual compression: 8-bit gray, RGB, or RGB
// with alpha where the picture has transparency, each of `texts` (key, value)
// in an uncompressed tEXt chunk ahead of the pixels. Empty, with `error`
// filled, when libpng fails.
struct PngText
{
    QByteArray key;   // 1 to 79 Latin-1 characters
    QByteArray value; // Latin-1
};
QByteArray encodePngData(const QImage &image, const std::vector<PngText> &texts, QString &error);
Decoded decodeJpeg2000Data(const QByteArray &bytes, bool codestream, const DecodeRequest &request);
Decoded decodeWithQt(const QByteArray &bytes, const QByteArray &format, const DecodeRequest &request);

// The reason for refusing what a JPEG 2000 file (or bare codestream) declares
// before OpenJPEG reads it, or an empty text; `size` gets the declared size.
QString checkJpeg2000Header(const QByteArray &bytes, bool codestream, QSize &size);

// The reason for refusing a picture of this size, or an empty text.
QString sizeRefusal(qint64 width, qint64 height);

// How many times each side may be halved while the halved picture still
// covers the size it is shown at within `box`; at most `maxHalvings`.
int halvingsFor(QSize full, QSize box, int maxHalvings);

// The picture brought down to fit within `box` (unchanged when it fits).
QImage fitInto(QImage image, QSize box);

// Held while a decode needs a lot of memory, so that a thread pool never runs
// two such decodes at once; small decodes pass without waiting.
class MemoryTurn
{
public:
    explicit MemoryTurn(qint64 bytesNeeded);

private:
    std::unique_lock<std::mutex> m_lock;
};

} // namespace platform::imaging::detail
