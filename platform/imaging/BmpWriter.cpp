/*
 * Builds 24-bit bottom-up bitmaps along two paths that share the size check, the 54-byte header
 * and the row padding. Where the caller supplies rows on request, a loop pulls them from the last
 * to the first and appends them band by band; the image overload is such a source. Where rows
 * arrive top down, the file is first set to its full length and each band is written at its
 * computed offset. Both paths end in a commit, and every failure becomes an exception naming the
 * path.
 */
#include "platform/imaging/BmpWriter.h"

#include "platform/SafeFile.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform::imaging {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr qint32 kPixelsPerMetre = 2835; // 72 dots per inch
// The bitmap is as readable as a saved file.
constexpr mode_t kBitmapMode = 0644;
// About this much of the picture goes to the file in each write.
constexpr quint32 kBandBytes = 1 << 20;

vcl::Exception writeError(const QString &path, const QString &reason)
{
    // Both texts go into one arg() call, so a path that itself contains "%2" is not filled in with
    // the reason.
    return vcl::Exception(QStringLiteral("Cannot write picture \"%1\": %2").arg(path, reason));
}

template<std::size_t N>
void put(std::array<uchar, N> &bytes, int at, quint32 value, int width)
{
    // Low byte first whatever the machine's byte order: 2835 (0x0B13) in four bytes becomes 13 0B
    // 00 00.
    for (int i = 0; i < width; ++i)
        bytes[std::size_t(at + i)] = uchar(value >> (8 * i));
}

std::array<uchar, kFileHeaderBytes + kInfoHeaderBytes> headers(QSize size, quint32 rowBytes)
{
    const quint32 pixelBytes = rowBytes * quint32(size.height());
    // Zero-filled, so the fields not set below are written as 0.
    std::array<uchar, kFileHeaderBytes + kInfoHeaderBytes> h{};
    h[0] = 'B';
    h[1] = 'M';
    put(h, 2, kFileHeaderBytes + kInfoHeaderBytes + pixelBytes, 4);
    put(h, 10, kFileHeaderBytes + kInfoHeaderBytes, 4);
    put(h, 14, kInfoHeaderBytes, 4);
    put(h, 18, quint32(size.width()), 4);
    put(h, 22, quint32(size.height()), 4); // positive: bottom-up
    put(h, 26, 1, 2);                      // planes
    put(h, 28, 24, 2);                     // bits a pixel
    put(h, 30, 0, 4);                      // BI_RGB
    put(h, 34, pixelBytes, 4);
    put(h, 38, kPixelsPerMetre, 4);
    put(h, 42, kPixelsPerMetre, 4);
    return h;
}

void checkSize(const QString &path, QSize size)
{
    if (size.isEmpty())
        throw writeError(path, QStringLiteral("the picture is empty"));
    // Widened before multiplying, since two large int sides could overflow; exactly kMaxPixels
    // still passes.
    if (qint64(size.width()) * size.height() > kMaxPixels)
        throw writeError(path, QStringLiteral("the picture is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
}

// Every row is padded to a multiple of four bytes.
quint32 rowBytesOf(QSize size)
{
    // Width 5 needs 15 bytes: 15 + 3 = 18, masked to 16. Width 4 needs 12 and stays 12.
    return (quint32(size.width()) * 3 + 3) & ~3u;
}

} // namespace

void writeBmp(const QString &path, QSize size, const BmpRowSource &rows)
{
    // Must come first: a width of 0 would make rowBytes 0, and the band computation divides by it.
    checkSize(path, size);
    const quint32 rowBytes = rowBytesOf(size);
    FileReplacer file(path);
    FileFailure failure;
    if (!file.open(failure))
        throw writeError(path, failure.reason);
    const auto head = headers(size, rowBytes);
    if (!file.write(reinterpret_cast<const char *>(head.data()), qsizetype(head.size()), failure))
        throw writeError(path, failure.reason);
    // Rows go out a band at a time, not one write for each.
    const int band = std::max(1, int(kBandBytes / rowBytes));
    // Zeroed once and reused: the source fills only width x 3 bytes of a row, so the padding stays
    // 0.
    std::vector<uchar> rowsOut(std::size_t(rowBytes) * std::size_t(std::min(band, size.height())), 0);
    // The inner loop moves y. With height 10 and a band of 4, the writes hold rows 9 to 6, 5 to 2,
    // then 1 and 0.
    for (int y = size.height() - 1; y >= 0;) {
        const int count = std::min(band, y + 1);
        for (int i = 0; i < count; ++i, --y)
            rows(y, rowsOut.data() + std::size_t(rowBytes) * std::size_t(i));
        if (!file.write(reinterpret_cast<const char *>(rowsOut.data()), qsizetype(rowBytes) * count, failure))
            throw writeError(path, failure.reason);
    }
    if (!file.commit(kBitmapMode, false, failure))
        throw writeError(path, failure.reason);
}

void writeBmp(const QString &path, const QImage &image)
{
    // Rows are converted one band at a time, never the whole picture at once.
    constexpr int kBand = 64;
    QImage band;
    int bandTop = -1;
    writeBmp(path, image.size(), [&](int y, uchar *bgr) {
        // Rows are asked for bottom up, so a new band ends at y and reaches upwards. For height
        // 100, row 99 loads rows 36 to 99 and row 35 loads rows 0 to 35.
        if (bandTop < 0 || y < bandTop || y >= bandTop + band.height()) {
            bandTop = std::max(0, y - kBand + 1);
            band = image.copy(0, bandTop, image.width(), y - bandTop + 1).convertToFormat(QImage::Format_RGB32);
        }
        const auto *pixels = reinterpret_cast<const QRgb *>(band.constScanLine(y - bandTop));
        for (int x = 0; x < image.width(); ++x, bgr += 3) {
            bgr[0] = uchar(qBlue(pixels[x]));
            bgr[1] = uchar(qGreen(pixels[x]));
            bgr[2] = uchar(qRed(pixels[x]));
        }
    });
}

BmpRowWriter::BmpRowWriter(const QString &path, QSize size)
    : m_path(path)
    , m_size(size)
    , m_rowBytes(rowBytesOf(size))
    , m_file(path)
{
    checkSize(path, size);
    FileFailure failure;
    const auto head = headers(size, m_rowBytes);
    // The full length is set up front because the first rows handed over belong at the end of the
    // file.
    const qint64 total = qint64(head.size()) + qint64(m_rowBytes) * size.height();
    if (!m_file.open(failure) || !m_file.write(reinterpret_cast<const char *>(head.data()), qsizetype(head.size()), failure)
        || !m_file.resize(total, failure))
        throw writeError(path, failure.reason);
    m_row.assign(m_rowBytes, 0);
}

void BmpRowWriter::putRows(int y, const uchar *bgr, int count, int stride)
{
    if (y < 0 || count < 0 || y + count > m_size.height())
        throw writeError(m_path, QStringLiteral("rows %1 to %2 are outside the picture").arg(y).arg(y + count - 1));
    // The band's rows lie side by side in the file, bottom row first: one write.
    const auto width = std::size_t(m_size.width()) * 3;
    // Rows start at multiples of m_rowBytes whatever the count, and added bytes are zero, so
    // padding is never overwritten with pixels.
    m_row.resize(std::size_t(m_rowBytes) * std::size_t(count));
    // Reverses the band: row i lands in slot count - 1 - i. Only width bytes are copied, leaving
    // out any extra stride bytes.
    for (int i = 0; i < count; ++i)
        std::copy(bgr + std::ptrdiff_t(i) * stride, bgr + std::ptrdiff_t(i) * stride + std::ptrdiff_t(width),
                  m_row.begin() + std::ptrdiff_t(m_rowBytes) * (count - 1 - i));
    const qint64 headerBytes = kFileHeaderBytes + kInfoHeaderBytes;
    FileFailure failure;
    // The rows below this band come before it in the file. For height 100, rows 0 to 63 start 36
    // rows after the header, and rows 64 to 99 right after it.
    if (!m_file.writeAt(headerBytes + qint64(m_rowBytes) * (m_size.height() - y - count),
                        reinterpret_cast<const char *>(m_row.data()), qsizetype(m_row.size()), failure))
        throw writeError(m_path, failure.reason);
}

void BmpRowWriter::commit()
{
    FileFailure failure;
    if (!m_file.commit(kBitmapMode, false, failure))
        throw writeError(m_path, failure.reason);
}

} // namespace platform::imaging
