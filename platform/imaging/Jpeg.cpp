#include "platform/imaging/Jpeg.h"

#include "platform/vcl/Exception.h"

#include <QFile>

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Everything the decoder touches between setjmp and longjmp is plain C data,
// so a jump out of the library skips no destructor.
struct Job
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
    // Until the rows are read, running out of data means the header or a scan
    // is cut; after that the decoder itself says when pixels are missing.
    bool endIsFatal;
};

// Warnings after which part of the picture would be grey or garbage.
bool losesPixels(int code)
{
    switch (code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" {

// libjpeg's own handler ends the process; ours jumps back to the caller.
static void alearoJpegErrorExit(j_common_ptr cinfo)
{
    Job *job = static_cast<Job *>(cinfo->client_data);
    (*cinfo->err->format_message)(cinfo, job->message);
    std::longjmp(job->escape, 1);
}

// A damaged picture is an error; harmless oddities and trace output are dropped.
static void alearoJpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    const Job *job = static_cast<const Job *>(cinfo->client_data);
    const int code = cinfo->err->msg_code;
    if (losesPixels(code) || (code == JWRN_JPEG_EOF && job->endIsFatal))
        alearoJpegErrorExit(cinfo);
}

static void alearoJpegOutputMessage(j_common_ptr)
{
}

} // extern "C"

namespace platform::imaging {

namespace {

// A colour picture's rows go straight into QImage's 32-bit pixels.
constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr qint64 kMaxPixelBytes = qint64(1) << 30;

// Reads the header and starts the decompression; false with job.message set
// on failure. Only plain data lives in this frame.
bool startDecoding(Job &job, const unsigned char *data, unsigned long size)
{
    if (setjmp(job.escape))
        return false;
    jpeg_create_decompress(&job.cinfo);
    jpeg_mem_src(&job.cinfo, data, size);
    jpeg_read_header(&job.cinfo, TRUE);
    switch (job.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        job.cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        job.cinfo.out_color_space = JCS_CMYK;
        break;
    default:
        job.cinfo.out_color_space = kRgb32;
        break;
    }
    jpeg_start_decompress(&job.cinfo);
    return true;
}

// Reads every row into `bits`; false with job.message set on failure.
bool readRows(Job &job, unsigned char *bits, std::ptrdiff_t stride)
{
    if (setjmp(job.escape))
        return false;
    job.endIsFatal = false;
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = bits + std::ptrdiff_t(job.cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&job.cinfo, &row, 1);
    }
    // The picture is whole; what may follow its last row (the end marker,
    // trailing bytes) is not read, so a file missing only those still loads.
    return true;
}

// CMYK rows were read into the 32-bit pixels in place; turn them into RGB.
// Files with the Adobe marker store the channels inverted.
void cmykToRgb(QImage &image, bool inverted)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar *cmyk = image.scanLine(y);
        auto *rgb = reinterpret_cast<QRgb *>(cmyk);
        for (int x = 0; x < image.width(); ++x, cmyk += 4) {
            int c = cmyk[0], m = cmyk[1], yellow = cmyk[2], k = cmyk[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            rgb[x] = qRgb(c * k / 255, m * k / 255, yellow * k / 255);
        }
    }
}

QImage decode(const QByteArray &bytes, QString &error)
{
    Job job{};
    job.cinfo.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = alearoJpegErrorExit;
    job.errors.emit_message = alearoJpegEmitMessage;
    job.errors.output_message = alearoJpegOutputMessage;
    job.cinfo.client_data = &job;
    job.endIsFatal = true;

    QImage image;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (startDecoding(job, data, static_cast<unsigned long>(bytes.size()))) {
        const int width = int(job.cinfo.output_width);
        const int height = int(job.cinfo.output_height);
        const bool gray = job.cinfo.out_color_space == JCS_GRAYSCALE;
        if (qint64(width) * height * (gray ? 1 : 4) > kMaxPixelBytes) {
            error = QStringLiteral("the picture is too large (%1 x %2 pixels)").arg(width).arg(height);
        } else {
            image = QImage(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
            if (image.isNull())
                error = QStringLiteral("not enough memory for %1 x %2 pixels").arg(width).arg(height);
            else if (!readRows(job, image.bits(), image.bytesPerLine()))
                image = QImage();
            else if (job.cinfo.out_color_space == JCS_CMYK)
                cmykToRgb(image, job.cinfo.saw_Adobe_marker);
        }
    }
    if (image.isNull() && error.isEmpty())
        error = QString::fromLatin1(job.message);
    jpeg_destroy_decompress(&job.cinfo);
    return image;
}

} // namespace

QImage decodeJpeg(const QByteArray &bytes)
{
    QString error;
    QImage image = decode(bytes, error);
    if (image.isNull())
        throw vcl::Exception(QStringLiteral("Cannot decode JPEG picture: %1").arg(error));
    return image;
}

QImage loadJpegFile(const QString &path)
{
    auto fail = [&path](const QString &reason) {
        return vcl::Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, reason));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fail(file.errorString());
    QString error;
    QImage image = decode(bytes, error);
    if (image.isNull())
        throw fail(error);
    return image;
}

} // namespace platform::imaging
