/*
 * Decodes JPEG 2000 data in memory with OpenJPEG, either a .jp2 file or a bare codestream, into
 * 32-bit pixels. The declared header is checked first, and a header-only request ends there.
 * Otherwise OpenJPEG pulls the bytes through callbacks that move a cursor in Source, and its first
 * error text is kept in Messages. Between reading the header and decoding, size and components are
 * checked again, a reduced resolution is picked and a large decode waits for its turn. Failures
 * come back as text in the result's error.
 */
#include "platform/imaging/Decoders.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <openjpeg.h>

namespace platform::imaging::detail {

namespace {

// A read cursor over bytes it does not own; the callbacks keep `position` between 0 and `size`, so
// `size - position` cannot wrap.
struct Source
{
    const unsigned char *data;
    OPJ_UINT64 size;
    OPJ_UINT64 position;
};

struct Messages
{
    QString firstError;
};

extern "C" OPJ_SIZE_T readBytes(void *buffer, OPJ_SIZE_T count, void *user)
{
    auto *source = static_cast<Source *>(user);
    const OPJ_UINT64 left = source->size - source->position;
    // OpenJPEG takes -1, not 0, as the end of the data.
    if (left == 0)
        return OPJ_SIZE_T(-1);
    const OPJ_SIZE_T n = OPJ_SIZE_T(std::min<OPJ_UINT64>(count, left));
    std::memcpy(buffer, source->data + source->position, n);
    source->position += n;
    return n;
}

// Moves the cursor by `count` and returns the distance really moved, cut off at the end: at
// position 10 of 100, a skip of 200 moves 90. A step back past the start is refused and leaves the
// cursor alone.
extern "C" OPJ_OFF_T skipBytes(OPJ_OFF_T count, void *user)
{
    auto *source = static_cast<Source *>(user);
    if (count < 0 && OPJ_UINT64(-count) > source->position)
        return -1;
    // A negative count becomes a huge unsigned number, but the sum wraps round to the right place:
    // position 10 with -4 gives 6.
    const OPJ_UINT64 target = std::min<OPJ_UINT64>(source->position + OPJ_UINT64(count), source->size);
    const OPJ_OFF_T moved = OPJ_OFF_T(target) - OPJ_OFF_T(source->position);
    source->position = target;
    return moved;
}

extern "C" OPJ_BOOL seekTo(OPJ_OFF_T offset, void *user)
{
    auto *source = static_cast<Source *>(user);
    if (offset < 0 || OPJ_UINT64(offset) > source->size)
        return OPJ_FALSE;
    source->position = OPJ_UINT64(offset);
    return OPJ_TRUE;
}

extern "C" void keepError(const char *message, void *client)
{
    auto *messages = static_cast<Messages *>(client);
    // The first message wins; later ones from the same decode do not overwrite it.
    if (messages->firstError.isEmpty())
        messages->firstError = QString::fromLatin1(message).trimmed();
}

extern "C" void dropMessage(const char *, void *)
{
}

struct CodecDeleter
{
    void operator()(opj_codec_t *codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter
{
    void operator()(opj_stream_t *stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter
{
    void operator()(opj_image_t *image) const { opj_image_destroy(image); }
};

// One sample brought to 8 bits, whatever its precision and sign.
inline int eightBit(const opj_image_comp_t &comp, OPJ_INT32 value)
{
    // Signed samples are centred on zero; adding half the range makes them start at 0, so 8-bit
    // -128..127 becomes 0..255.
    if (comp.sgnd)
        value += OPJ_INT32(1) << (comp.prec - 1);
    // Only the top 8 bits of a deeper sample are kept: 12-bit 4095 >> 4 is 255. The shifts rely on
    // checkComponents having limited the precision to 1..31.
    if (comp.prec > 8)
        value >>= comp.prec - 8;
    else if (comp.prec < 8)
        value <<= 8 - comp.prec;
    return std::clamp(int(value), 0, 255);
}

// The decoded components, of whatever subsampling, into 32-bit pixels. Each
// component is read at the place its own grid gives, never past its end.
QImage toImage(const opj_image_t &image)
{
    const opj_image_comp_t *comps = image.comps;
    const int width = int(comps[0].w);
    const int height = int(comps[0].h);
    const int channels = int(std::min<OPJ_UINT32>(image.numcomps, 4));
    // Two channels are gray with alpha. A fourth channel is alpha too, unless the colour space is
    // CMYK, where it is black ink.
    const bool hasAlpha = channels == 2 || (channels == 4 && image.color_space != OPJ_CLRSPC_CMYK);
    const bool ycc = channels >= 3 && (image.color_space == OPJ_CLRSPC_SYCC || image.color_space == OPJ_CLRSPC_EYCC);
    QImage out(width, height, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The fourth value starts at 255, so a three-channel picture comes out opaque.
            int v[4] = {0, 0, 0, 255};
            for (int c = 0; c < channels; ++c) {
                const opj_image_comp_t &comp = comps[c];
                // Scales the pixel's place to the component's own width: in a picture 8 wide, x =
                // 7 reads column 3 of a component 4 wide.
                const qint64 cx = std::min<qint64>(qint64(x) * comp.w / width, comp.w - 1);
                const qint64 cy = std::min<qint64>(qint64(y) * comp.h / height, comp.h - 1);
                v[c] = eightBit(comp, comp.data[cy * comp.w + cx]);
            }
            if (channels <= 2) {
                row[x] = qRgba(v[0], v[0], v[0], channels == 2 ? v[1] : 255);
            } else if (ycc) {
                // Both colour differences are stored with 128 as zero, so 128 in each gives a pure
                // gray of brightness v[0].
                const int cb = v[1] - 128, cr = v[2] - 128;
                row[x] = qRgba(std::clamp(v[0] + int(1.402 * cr), 0, 255),
                               std::clamp(v[0] - int(0.344136 * cb + 0.714136 * cr), 0, 255),
                               std::clamp(v[0] + int(1.772 * cb), 0, 255), v[3]);
            } else if (image.color_space == OPJ_CLRSPC_CMYK && channels == 4) {
                // Ink takes light away, so each value is inverted and then dimmed by black: cyan
                // 55 with black 55 gives red 200 * 200 / 255 = 156.
                const int k = 255 - v[3];
                row[x] = qRgb((255 - v[0]) * k / 255, (255 - v[1]) * k / 255, (255 - v[2]) * k / 255);
            } else {
                row[x] = qRgba(v[0], v[1], v[2], v[3]);
            }
        }
    }
    return out;
}

// The number of resolutions the first component offers, full size included, so the caller
// subtracts 1 to get the possible halvings. Without codestream information it is 1, which means no
// reduction.
int resolutionLevels(opj_codec_t *codec)
{
    opj_codestream_info_v2_t *info = opj_get_cstr_info(codec);
    if (!info)
        return 1;
    int levels = 1;
    if (info->m_default_tile_info.tccp_info)
        levels = int(info->m_default_tile_info.tccp_info[0].numresolutions);
    opj_destroy_cstr_info(&info);
    return std::max(levels, 1);
}

// Returns an empty string when toImage can handle the components: at most the four that its pixel
// array holds, with a precision that eightBit can shift by.
QString checkComponents(const opj_image_t &image)
{
    if (image.numcomps == 0 || image.numcomps > 4)
        return QStringLiteral("unsupported number of colour components (%1)").arg(image.numcomps);
    for (OPJ_UINT32 c = 0; c < image.numcomps; ++c) {
        const opj_image_comp_t &comp = image.comps[c];
        if (comp.prec < 1 || comp.prec > 31 || comp.dx == 0 || comp.dy == 0)
            return QStringLiteral("unsupported colour component");
    }
    return {};
}

} // namespace

Decoded decodeJpeg2000Data(const QByteArray &bytes, bool codestream, const DecodeRequest &request)
{
    Decoded result;
    result.error = checkJpeg2000Header(bytes, codestream, result.size);
    if (!result.error.isEmpty() || request.headerOnly)
        return result;
    Messages messages;
    // Points into `bytes` without copying. Source and Messages are declared before the stream and
    // codec, so they are destroyed after the objects that hold pointers to them.
    Source source{reinterpret_cast<const unsigned char *>(bytes.constData()), OPJ_UINT64(bytes.size()), 0};
    const std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    const std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
    if (!stream || !codec) {
        result.error = QStringLiteral("not enough memory");
        return result;
    }
    opj_stream_set_read_function(stream.get(), readBytes);
    opj_stream_set_skip_function(stream.get(), skipBytes);
    opj_stream_set_seek_function(stream.get(), seekTo);
    // No free function is given, because Source lives on this stack frame.
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), source.size);
    opj_set_error_handler(codec.get(), keepError, &messages);
    opj_set_warning_handler(codec.get(), dropMessage, nullptr);
    opj_set_info_handler(codec.get(), dropMessage, nullptr);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t *header = nullptr;
    // The calls run in this order and stop at the first failure. Strict mode makes a truncated
    // codestream an error instead of a partly filled picture.
    bool ok = opj_setup_decoder(codec.get(), &parameters) && opj_codec_set_threads(codec.get(), 1)
              && opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE) && opj_read_header(stream.get(), codec.get(), &header);
    // Takes ownership before `ok` is tested, so a header image is freed on the failure paths as
    // well.
    const std::unique_ptr<opj_image_t, ImageDeleter> image(header);
    // Drops the image but keeps the size already found. An empty reason, as when OpenJPEG reported
    // no message, gets a general text.
    auto failWith = [&](QString reason) {
        result.error = reason.isEmpty() ? QStringLiteral("damaged JPEG 2000 picture") : std::move(reason);
        result.image = QImage();
        return result;
    };
    if (!ok || !image)
        return failWith(messages.firstError);
    const qint64 width = qint64(image->x1) - image->x0;
    const qint64 height = qint64(image->y1) - image->y0;
    // This stays the full declared size even when the image below is decoded at a reduced one.
    result.size = QSize(int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX)));
    if (QString refusal = sizeRefusal(width, height); !refusal.isEmpty())
        return failWith(refusal);
    if (QString refusal = checkComponents(*image); !refusal.isEmpty())
        return failWith(refusal);
    // The reduction factor can be set only once the header has been read, and must be set before
    // opj_decode.
    const int halvings = halvingsFor(result.size, request.box, resolutionLevels(codec.get()) - 1);
    if (halvings > 0 && !opj_set_decoded_resolution_factor(codec.get(), OPJ_UINT32(halvings)))
        return failWith(messages.firstError);
    // An upper estimate: the + 1 covers sides rounded up, and each pixel costs 4 bytes per
    // component plus 4 for the output. For 4000 x 3000 with 3 components and 2 halvings that is
    // 1001 * 751 * 16, about 12 MB. The turn is held through toImage.
    const qint64 reduced = ((width >> halvings) + 1) * ((height >> halvings) + 1);
    const MemoryTurn turn(reduced * (4 * qint64(image->numcomps) + 4));
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return failWith(messages.firstError);
    // toImage reads the samples without checking for missing data or empty sides, so these must be
    // ruled out here.
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c)
        if (!image->comps[c].data || image->comps[c].w == 0 || image->comps[c].h == 0)
            return failWith(QStringLiteral("damaged JPEG 2000 picture"));
    result.image = toImage(*image);
    if (result.image.isNull())
        return failWith(QStringLiteral("not enough memory"));
    return result;
}

} // namespace platform::imaging::detail
