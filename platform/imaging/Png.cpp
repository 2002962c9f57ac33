#include "platform/imaging/Decoders.h"

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace {

// What libpng may allocate for one ancillary chunk (text, profiles) and how
// many such chunks it keeps; a hostile file otherwise inflates them freely.
constexpr png_alloc_size_t kMaxChunkBytes = 8 << 20;
constexpr png_uint_32 kMaxCachedChunks = 256;
// libpng's own ceiling on each side; the pixel count is checked apart.
constexpr png_uint_32 kMaxSide = 1'000'000;

// libpng's last error, for the message.
struct PngMessage
{
    char text[256];
};

// Plain C data only: libpng leaves these frames by longjmp.
struct PngJob
{
    png_structp png;
    png_infop info;
    const unsigned char *data;
    size_t size;
    size_t position;
    PngMessage message;
};

struct PngWriteJob
{
    png_structp png;
    png_infop info;
    QByteArray *out;
    PngMessage message;
};

} // namespace

extern "C" {

static void alearoPngError(png_structp png, png_const_charp message)
{
    auto *last = static_cast<PngMessage *>(png_get_error_ptr(png));
    std::strncpy(last->text, message ? message : "damaged PNG picture", sizeof last->text - 1);
    png_longjmp(png, 1);
}

// Warnings (a dropped ancillary chunk, an odd profile) leave the picture whole.
static void alearoPngWarning(png_structp, png_const_charp)
{
}

static void alearoPngRead(png_structp png, png_bytep out, size_t length)
{
    auto *job = static_cast<PngJob *>(png_get_io_ptr(png));
    // Compared by subtraction, since position + length could overflow; position never passes size,
    // so the difference cannot wrap.
    if (length > job->size - job->position)
        png_error(png, "Premature end of PNG file");
    std::memcpy(out, job->data + job->position, length);
    job->position += length;
}

static void alearoPngWrite(png_structp png, png_bytep data, size_t length)
{
    auto *job = static_cast<PngWriteJob *>(png_get_io_ptr(png));
    bool written = true;
    try {
        job->out->append(reinterpret_cast<const char *>(data), qsizetype(length));
    } catch (...) {
        written = false;
    }
    if (!written)
        png_error(png, "not enough memory");
}

static void alearoPngFlush(png_structp)
{
}

} // extern "C"

namespace platform::imaging::detail {

namespace {

bool readInfo(PngJob &job)
{
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job.message, alearoPngError, alearoPngWarning);
    if (!job.png)
        return false;
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info)
        png_error(job.png, "not enough memory");
    png_set_user_limits(job.png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(job.png, kMaxChunkBytes);
    png_set_chunk_cache_max(job.png, kMaxCachedChunks);
    png_set_read_fn(job.png, &job, alearoPngRead);
    png_read_info(job.png, job.info);
    return true;
}

// Every kind of PNG comes out as 8-bit channels in QImage's 32-bit order.
bool setTransforms(PngJob &job, bool &alpha)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_set_expand(job.png);
    png_set_scale_16(job.png);
    png_set_gray_to_rgb(job.png);
    png_set_interlace_handling(job.png);
    // A tRNS chunk counts as alpha too: png_set_expand turns it into a full alpha channel.
    alpha = (png_get_color_type(job.png, job.info) & PNG_COLOR_MASK_ALPHA) != 0
            || png_get_valid(job.png, job.info, PNG_INFO_tRNS) != 0;
    // QImage keeps a pixel as the number 0xAARRGGBB, which lies in memory as B, G, R, A on a
    // little-endian machine and A, R, G, B on a big-endian one.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_bgr(job.png);
    else
        png_set_swap_alpha(job.png);
    if (!alpha)
        png_set_filler(job.png, 0xff, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    png_read_update_info(job.png, job.info);
    // libpng writes this many bytes into each scan line of the image, so a row 100 pixels wide
    // must take exactly 400.
    if (png_get_rowbytes(job.png, job.info) != size_t(png_get_image_width(job.png, job.info)) * 4)
        png_error(job.png, "unexpected PNG pixel layout");
    return true;
}

bool readImage(PngJob &job, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    // What follows the pixels (the end chunk, late text) is not needed.
    png_read_image(job.png, rows);
    return true;
}

void decodeInto(PngJob &job, const DecodeRequest &request, Decoded &result)
{
    const png_uint_32 width = png_get_image_width(job.png, job.info);
    const png_uint_32 height = png_get_image_height(job.png, job.info);
    result.size = QSize(int(width), int(height));
    result.error = sizeRefusal(width, height);
    if (!result.error.isEmpty() || request.headerOnly)
        return;
    bool alpha = false;
    if (!setTransforms(job, alpha))
        return;
    // The cast comes first so that the byte count is multiplied in 64 bits.
    const MemoryTurn turn(qint64(width) * height * 4);
    QImage image(int(width), int(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        result.error = QStringLiteral("not enough memory for %1 x %2 pixels").arg(width).arg(height);
        return;
    }
    // The row table and the image belong to this frame, not to readImage, so a longjmp there skips
    // no destructor.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.scanLine(int(y));
    if (readImage(job, rows.data()))
        result.image = std::move(image);
}

// Everything libpng does to write the picture, between one setjmp and its
// longjmp: the caller holds every C++ object.
bool writePng(PngWriteJob &job, QSize size, int colourType, png_text *texts, int textCount, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info)
        png_error(job.png, "not enough memory");
    png_set_write_fn(job.png, &job, alearoPngWrite, alearoPngFlush);
    png_set_IHDR(job.png, job.info, png_uint_32(size.width()), png_uint_32(size.height()), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(job.png, Z_DEFAULT_COMPRESSION);
    if (textCount > 0)
        png_set_text(job.png, job.info, texts, textCount);
    png_write_info(job.png, job.info);
    png_write_image(job.png, rows);
    png_write_end(job.png, nullptr);
    return true;
}

// libpng sets aside a chunk's declared length before it reads the chunk, so
// a file of a hundred bytes that declares a text chunk of 2 GB would have it
// set aside 2 GB. No chunk can be longer than what the file still holds:
// true when one claims to be.
bool chunkRunsPastTheEnd(const QByteArray &bytes)
{
    const auto *u = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype at = 8; size - at >= 8;) {
        const qint64 length = qint64(u[at]) << 24 | qint64(u[at + 1]) << 16 | qint64(u[at + 2]) << 8 | u[at + 3];
        if (length > size - at - 8)
            return true;
        if (std::memcmp(u + at + 4, "IEND", 4) == 0)
            break;
        at += 12 + length;
    }
    return false;
}

} // namespace

QByteArray encodePngData(const QImage &image, const std::vector<PngText> &texts, QString &error)
{
    if (image.isNull()) {
        error = QStringLiteral("no picture to write");
        return {};
    }
    // The smallest layout that keeps every pixel: gray stays gray, and alpha
    // is written only for a picture that has transparency.
    int colourType = PNG_COLOR_TYPE_RGB;
    QImage::Format format = QImage::Format_RGB888;
    if (image.format() == QImage::Format_Grayscale8) {
        colourType = PNG_COLOR_TYPE_GRAY;
        format = QImage::Format_Grayscale8;
    } else if (image.hasAlphaChannel()) {
        colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        format = QImage::Format_RGBA8888;
    }
    const QImage pixels = image.convertToFormat(format);
    std::vector<png_bytep> rows(std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = const_cast<png_charp>(texts[i].key.constData());
        chunks[i].text = const_cast<png_charp>(texts[i].value.constData());
        chunks[i].text_length = size_t(texts[i].value.size());
    }

    QByteArray out;
    PngWriteJob job{};
    job.out = &out;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job.message, alearoPngError, alearoPngWarning);
    const bool written = job.png && writePng(job, pixels.size(), colourType, chunks.data(), int(chunks.size()), rows.data());
    if (!written)
        error = job.message.text[0] ? QString::fromLatin1(job.message.text) : QStringLiteral("libpng cannot start");
    if (job.png)
        png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr);
    return written ? out : QByteArray();
}

Decoded decodePngData(const QByteArray &bytes, const DecodeRequest &request)
{
    if (chunkRunsPastTheEnd(bytes)) {
        Decoded cut;
        cut.error = QStringLiteral("Premature end of PNG file");
        return cut;
    }
    PngJob job{};
    job.data = reinterpret_cast<const unsigned char *>(bytes.constData());
    job.size = size_t(bytes.size());
    Decoded result;
    if (readInfo(job))
        decodeInto(job, request, result);
    const bool failed = request.headerOnly ? result.size.isEmpty() : result.image.isNull();
    if (failed && result.error.isEmpty())
        result.error = job.message.text[0] ? QString::fromLatin1(job.message.text) : QStringLiteral("damaged PNG picture");
    if (!result.error.isEmpty())
        result.image = QImage();
    png_destroy_read_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr, nullptr);
    return result;
}

} // namespace platform::imaging::detail
