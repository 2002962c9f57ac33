#include "platform/imaging/Jpeg.h"

#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// A real progressive file has about ten scans; a hostile one repeats cheap
// scans to make the decoder walk its whole coefficient buffer again and again.
constexpr int kMaxScans = 100;
// What the decoder may allocate for its own buffers; a 100-megapixel CMYK
// progressive picture needs 800 MB of coefficients.
constexpr long kMaxDecoderMemory = 1L << 30;

// Everything the decoder touches between setjmp and longjmp is plain C data,
// so a jump out of the library skips no destructor.
struct Job
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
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
    if (cinfo->err->msg_code == JERR_NO_BACKING_STORE)
        std::snprintf(job->message, sizeof job->message, "the picture needs more memory than a decode may take");
    else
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

static void alearoJpegProgress(j_common_ptr cinfo)
{
    const auto *decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decoder->input_scan_number <= kMaxScans)
        return;
    Job *job = static_cast<Job *>(cinfo->client_data);
    std::snprintf(job->message, sizeof job->message, "the picture has too many scans (more than %d)", kMaxScans);
    std::longjmp(job->escape, 1);
}

} // extern "C"

namespace platform::imaging {

namespace {

// A colour picture's rows go straight into QImage's 32-bit pixels.
constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

void prepare(Job &job)
{
    job.cinfo.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = alearoJpegErrorExit;
    job.errors.emit_message = alearoJpegEmitMessage;
    job.errors.output_message = alearoJpegOutputMessage;
    job.progress.progress_monitor = alearoJpegProgress;
    job.cinfo.client_data = &job;
    job.endIsFatal = true;
}

// Each step below is a frame of plain data that a longjmp may leave; false
// with job.message set on failure.
bool readHeader(Job &job, const unsigned char *data, unsigned long size)
{
    if (setjmp(job.escape))
        return false;
    jpeg_create_decompress(&job.cinfo);
    job.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    job.cinfo.progress = &job.progress;
    jpeg_mem_src(&job.cinfo, data, size);
    jpeg_read_header(&job.cinfo, TRUE);
    return true;
}

bool chooseOutput(Job &job, int halvings)
{
    if (setjmp(job.escape))
        return false;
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
    job.cinfo.scale_num = 1;
    job.cinfo.scale_denom = 1u << halvings;
    // A picture decoded smaller is scaled down again: smooth chroma gains nothing.
    if (halvings > 0)
        job.cinfo.do_fancy_upsampling = FALSE;
    jpeg_calc_output_dimensions(&job.cinfo);
    return true;
}

bool startDecompress(Job &job)
{
    if (setjmp(job.escape))
        return false;
    jpeg_start_decompress(&job.cinfo);
    return true;
}

// Reads every row into `bits`.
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

// The memory the decode will take: the output rows, and for a picture in
// several scans the whole coefficient buffer (two bytes a sample).
qint64 memoryNeeded(const jpeg_decompress_struct &cinfo)
{
    qint64 bytes = qint64(cinfo.output_width) * cinfo.output_height * 4;
    if (jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&cinfo)))
        bytes += qint64(cinfo.image_width) * cinfo.image_height * cinfo.num_components * 2;
    return bytes;
}

void decodeInto(Job &job, const detail::DecodeRequest &request, detail::Decoded &result)
{
    const auto &cinfo = job.cinfo;
    result.size = QSize(int(cinfo.image_width), int(cinfo.image_height));
    result.error = detail::sizeRefusal(cinfo.image_width, cinfo.image_height);
    if (result.error.isEmpty() && qint64(cinfo.image_width) * cinfo.image_height * cinfo.num_components > kMaxPixels * 4)
        result.error = QStringLiteral("the picture has too many samples (%1 components)").arg(cinfo.num_components);
    if (!result.error.isEmpty() || request.headerOnly)
        return;
    const int halvings = detail::halvingsFor(result.size, request.box, 3);
    if (!chooseOutput(job, halvings))
        return;
    const detail::MemoryTurn turn(memoryNeeded(cinfo));
    if (!startDecompress(job))
        return;
    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    const bool gray = cinfo.out_color_space == JCS_GRAYSCALE;
    QImage image(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) {
        result.error = QStringLiteral("not enough memory for %1 x %2 pixels").arg(width).arg(height);
        return;
    }
    if (!readRows(job, image.bits(), image.bytesPerLine()))
        return;
    if (cinfo.out_color_space == JCS_CMYK)
        cmykToRgb(image, cinfo.saw_Adobe_marker);
    result.image = std::move(image);
}

// Reads up to `count` rows into `rows`; false with job.message set on failure.
bool readBand(Job &job, unsigned char *rows, std::ptrdiff_t stride, int count, int &read)
{
    if (setjmp(job.escape))
        return false;
    job.endIsFatal = false;
    read = 0;
    while (read < count && job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = rows + std::ptrdiff_t(read) * stride;
        read += int(jpeg_read_scanlines(&job.cinfo, &row, 1));
    }
    return true;
}

bool chooseBgr(Job &job)
{
    if (setjmp(job.escape))
        return false;
    job.cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&job.cinfo);
    return true;
}

} // namespace

namespace detail {

JpegStream streamJpegBgr(const QByteArray &bytes, const JpegBandSink &sink, QString &error)
{
    constexpr int kBand = 64;
    Job job{};
    prepare(job);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    JpegStream outcome = JpegStream::Failed;
    const auto finish = [&](JpegStream result) {
        if (result == JpegStream::Failed && error.isEmpty())
            error = QString::fromLatin1(job.message);
        jpeg_destroy_decompress(&job.cinfo);
        return result;
    };
    if (!readHeader(job, data, static_cast<unsigned long>(bytes.size())))
        return finish(outcome);
    const QSize size(int(job.cinfo.image_width), int(job.cinfo.image_height));
    error = sizeRefusal(size.width(), size.height());
    if (!error.isEmpty())
        return finish(JpegStream::Failed);
    if (job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK)
        return finish(JpegStream::Unsupported);
    if (!chooseBgr(job))
        return finish(JpegStream::Failed);
    const MemoryTurn turn(qint64(job.cinfo.image_width) * job.cinfo.image_height * job.cinfo.num_components *
                          (jpeg_has_multiple_scans(&job.cinfo) ? 2 : 0));
    if (!startDecompress(job))
        return finish(JpegStream::Failed);
    if (!sink.start(size))
        return finish(JpegStream::Stopped);
    const int stride = int(job.cinfo.output_width) * 3;
    std::vector<unsigned char> band(std::size_t(stride) * kBand);
    int y = 0;
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        int read = 0;
        if (!readBand(job, band.data(), stride, kBand, read))
            return finish(JpegStream::Failed);
        if (read == 0) {
            error = QStringLiteral("the picture ends before its last row");
            return finish(JpegStream::Failed);
        }
        if (!sink.band(y, band.data(), read, stride))
            return finish(JpegStream::Stopped);
        y += read;
    }
    return finish(JpegStream::Done);
}

Decoded decodeJpegData(const QByteArray &bytes, const DecodeRequest &request)
{
    Job job{};
    prepare(job);
    Decoded result;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (readHeader(job, data, static_cast<unsigned long>(bytes.size())))
        decodeInto(job, request, result);
    const bool failed = request.headerOnly ? result.size.isEmpty() : result.image.isNull();
    if (failed && result.error.isEmpty())
        result.error = QString::fromLatin1(job.message);
    if (!result.error.isEmpty())
        result.image = QImage();
    jpeg_destroy_decompress(&job.cinfo);
    return result;
}

} // namespace detail

QImage decodeJpeg(const QByteArray &bytes)
{
    detail::Decoded result = detail::decodeJpegData(bytes, {});
    if (!result.error.isEmpty())
        throw vcl::Exception(QStringLiteral("Cannot decode JPEG picture: %1").arg(result.error));
    return result.image;
}

QImage loadJpegFile(const QString &path)
{
    detail::Decoded result = detail::decodeJpegData(readPictureFile(path), {});
    if (!result.error.isEmpty())
        throw vcl::Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, result.error));
    return result.image;
}

} // namespace platform::imaging
