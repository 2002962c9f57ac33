#include "PictureFixtures.h"

#include "tests/support/Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <openjpeg.h>

namespace fixtures {

namespace {

// Overwrites bytes in place, highest first, so the range must already exist. Only the low `width`
// bytes of the value are kept: 300 in two bytes is 01 2C.
void putBig(QByteArray &bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char(value >> (8 * (width - 1 - i)));
}

// The same with the lowest byte first: 300 in two bytes is 2C 01.
void putLittle(QByteArray &bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

quint32 getLittle(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    // Starts at the highest byte and shifts it up as lower ones join. The uchar cast stops a byte
    // of 0x80 or more from being sign-extended over the bits already read.
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes[at + i]);
    return value;
}

// The CRC-32 that PNG chunks carry, computed bit by bit without a table: the register starts as
// all ones and is inverted at the end.
quint32 crc32(const char *data, qsizetype size)
{
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= uchar(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

qsizetype jpegFrameHeader(const QByteArray &bytes)
{
    // Starts behind the two-byte start marker and hops from segment to segment. The bound leaves
    // room for the size fields that declareSize() writes up to offset 8.
    for (qsizetype at = 2; at + 9 < bytes.size();) {
        const uchar marker = uchar(bytes[at + 1]);
        // Markers C0 to CF open a frame, except C4, C8 and CC, which have other uses.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return at;
        // A segment's length counts its own two bytes but not the marker, hence the extra 2: a
        // length of 16 moves on by 18.
        at += 2 + (uchar(bytes[at + 2]) << 8 | uchar(bytes[at + 3]));
    }
    throw std::runtime_error("no frame header");
}

void patchTiff(QByteArray &bytes, quint32 width, quint32 height)
{
    if (!bytes.startsWith("II*"))
        throw std::runtime_error("only little-endian TIFF");
    // Bytes 4 to 7 point to the first directory: a two-byte count, then entries of 12 bytes with
    // the tag at 0, the type at 2 and the value at 8. Later directories are not touched.
    const quint32 ifd = getLittle(bytes, 4, 4);
    const quint32 entries = getLittle(bytes, ifd, 2);
    for (quint32 e = 0; e < entries; ++e) {
        const qsizetype at = ifd + 2 + 12 * e;
        const quint32 tag = getLittle(bytes, at, 2);
        const quint32 type = getLittle(bytes, at + 2, 2);
        // Tags 256 and 257 are width and height. Type 3 is a 16-bit value, which fills only the
        // first two bytes of the four-byte value field.
        if (tag == 256 || tag == 257)
            putLittle(bytes, at + 8, tag == 256 ? width : height, type == 3 ? 2 : 4);
    }
}

// The output that OpenJPEG writes to through the three callbacks below. The position may move back
// over bytes already written, so it is kept apart from the size.
struct MemoryStream
{
    QByteArray bytes;
    qsizetype position = 0;

    // Only ever grows the buffer, filling with zeros, so going back never cuts off what was
    // written.
    void reach(qsizetype end)
    {
        if (bytes.size() < end)
            bytes.append(QByteArray(end - bytes.size(), '\0'));
    }
};

extern "C" OPJ_SIZE_T writeOut(void *buffer, OPJ_SIZE_T count, void *user)
{
    auto *out = static_cast<MemoryStream *>(user);
    // Growing may move the buffer, so this comes before data() is taken for the copy.
    out->reach(out->position + qsizetype(count));
    std::memcpy(out->bytes.data() + out->position, buffer, count);
    out->position += qsizetype(count);
    return count;
}

// Skipping past the end leaves zeros in the gap.
extern "C" OPJ_OFF_T skipOut(OPJ_OFF_T count, void *user)
{
    auto *out = static_cast<MemoryStream *>(user);
    out->position += qsizetype(count);
    out->reach(out->position);
    return count;
}

// The offset is absolute. Going back lets the encoder overwrite earlier bytes.
extern "C" OPJ_BOOL seekOut(OPJ_OFF_T offset, void *user)
{
    auto *out = static_cast<MemoryStream *>(user);
    out->position = qsizetype(offset);
    out->reach(out->position);
    return OPJ_TRUE;
}

// The colour's place in `palette`, added when new; at most `limit` colours.
qsizetype paletteIndex(QList<QRgb> &palette, QRgb colour, qsizetype limit)
{
    const QRgb opaque = colour | 0xff000000u;
    qsizetype at = palette.indexOf(opaque);
    if (at < 0) {
        if (palette.size() == limit)
            throw std::runtime_error("too many colours for the fixture");
        at = palette.size();
        palette.append(opaque);
    }
    return at;
}

// An uncompressed GIF: with a 7-bit code size every code is one byte, and a
// clear code every 100 pixels keeps the codes from growing.
QByteArray encodeGif(const QImage &source)
{
    QList<QRgb> palette;
    QByteArray indices;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            indices += char(paletteIndex(palette, source.pixel(x, y), 128));
        }
    QByteArray gif("GIF89a");
    auto little16 = [&gif](int v) { gif += char(v & 0xff); gif += char(v >> 8); };
    little16(source.width());
    little16(source.height());
    gif += char(0xf6); // global table of 128 colours
    gif += '\0';
    gif += '\0';
    for (int i = 0; i < 128; ++i) {
        const QRgb p = palette.value(i);
        gif += char(qRed(p));
        gif += char(qGreen(p));
        gif += char(qBlue(p));
    }
    gif += ',';
    little16(0);
    little16(0);
    little16(source.width());
    little16(source.height());
    gif += '\0';
    gif += char(7);
    QByteArray codes;
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 100 == 0)
            codes += char(0x80);
        codes += indices[i];
    }
    codes += char(0x81);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

// A run-length coded 8-bit bitmap: each row as runs of one colour, an
// end-of-row code after each and the end-of-picture code last.
QByteArray encodeRle8Bmp(const QImage &source)
{
    QList<QRgb> palette;
    QByteArray runs;
    for (int y = source.height() - 1; y >= 0; --y) {
        for (int x = 0; x < source.width();) {
            const QRgb p = source.pixel(x, y) | 0xff000000u;
            int length = 1;
            while (x + length < source.width() && length < 255 && (source.pixel(x + length, y) | 0xff000000u) == p)
                ++length;
            runs += char(length);
            runs += char(paletteIndex(palette, p, 256));
            x += length;
        }
        runs += QByteArray("\0\0", 2);
    }
    runs += QByteArray("\0\1", 2);
    const qsizetype start = 14 + 40 + 4 * palette.size();
    QByteArray bmp(start, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLittle(bmp, 2, quint32(start + runs.size()), 4);
    putLittle(bmp, 10, quint32(start), 4);
    putLittle(bmp, 14, 40, 4);
    putLittle(bmp, 18, quint32(source.width()), 4);
    putLittle(bmp, 22, quint32(source.height()), 4);
    putLittle(bmp, 26, 1, 2);
    putLittle(bmp, 28, 8, 2);
    putLittle(bmp, 30, 1, 4); // BI_RLE8
    putLittle(bmp, 34, quint32(runs.size()), 4);
    putLittle(bmp, 46, quint32(palette.size()), 4);
    for (qsizetype i = 0; i < palette.size(); ++i) {
        bmp[54 + 4 * i] = char(qBlue(palette[i]));
        bmp[55 + 4 * i] = char(qGreen(palette[i]));
        bmp[56 + 4 * i] = char(qRed(palette[i]));
    }
    return bmp + runs;
}

} // namespace

QImage quarters(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // With an odd size the right and lower quarters take the extra pixel: a width of 5 splits into
    // 2 and 3.
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return image;
}

QByteArray encode(const QImage &image, const char *format, bool progressive)
{
    if (qstrcmp(format, "gif") == 0)
        return encodeGif(image);
    if (qstrcmp(format, "rle8") == 0)
        return encodeRle8Bmp(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (qstrcmp(format, "jpg") == 0)
        writer.setQuality(95);
    if (!writer.write(image))
        throw std::runtime_error(writer.errorString().toStdString());
    return bytes;
}

QByteArray encodeJpeg2000(const QImage &source, bool codestream, int resolutions)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    opj_image_cmptparm_t parameters[3];
    // Fields not set below stay zero, which means unsigned samples starting at the origin.
    std::memset(parameters, 0, sizeof parameters);
    for (auto &p : parameters) {
        p.dx = p.dy = 1;
        p.w = OPJ_UINT32(image.width());
        p.h = OPJ_UINT32(image.height());
        p.prec = 8;
    }
    opj_image_t *picture = opj_image_create(3, parameters, OPJ_CLRSPC_SRGB);
    // The far corner of the picture area must be set by hand; with a sample step of 1 it equals
    // the size.
    picture->x1 = OPJ_UINT32(image.width());
    picture->y1 = OPJ_UINT32(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // OpenJPEG keeps each colour in its own plane, one integer per sample, row after row.
            const int i = y * image.width() + x;
            picture->comps[0].data[i] = qRed(p);
            picture->comps[1].data[i] = qGreen(p);
            picture->comps[2].data[i] = qBlue(p);
        }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    // Each level halves the picture; the smallest must keep a pixel.
    while (resolutions > 1 && (1 << (resolutions - 1)) > std::min(image.width(), image.height()))
        --resolutions;
    // With a shorter side of 16 pixels a request for 6 has dropped to 5 by now: 1 << 5 is 32, too
    // large, while 1 << 4 just fits.
    settings.numresolution = resolutions;
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0; // lossless
    settings.cp_disto_alloc = 1;
    opj_codec_t *codec = opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    opj_setup_encoder(codec, &settings, picture);
    MemoryStream out;
    opj_stream_t *stream = opj_stream_default_create(OPJ_FALSE);
    opj_stream_set_write_function(stream, writeOut);
    opj_stream_set_skip_function(stream, skipOut);
    opj_stream_set_seek_function(stream, seekOut);
    // The null argument means the stream does not free `out`, which lives on this function's stack
    // and must outlast the stream.
    opj_stream_set_user_data(stream, &out, nullptr);
    // The steps must run in this order, and the first failure skips the rest.
    const bool ok = opj_start_compress(codec, picture, stream) && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    // Everything is released before the result is tested, so the throw below leaks nothing.
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(picture);
    if (!ok)
        throw std::runtime_error("OpenJPEG could not encode the fixture");
    return out.bytes;
}

// The bytes come in by value, so the caller's picture keeps its true size.
QByteArray declareSize(QByteArray bytes, const QByteArray &format, quint32 width, quint32 height)
{
    if (format == "jpg") {
        // Behind the marker, the length and the one-byte precision, height comes before width.
        const qsizetype sof = jpegFrameHeader(bytes);
        putBig(bytes, sof + 5, height, 2);
        putBig(bytes, sof + 7, width, 2);
    } else if (format == "png") {
        // The signature (8), chunk length (4) and chunk type (4) put the width at 16.
        putBig(bytes, 16, width, 4);
        putBig(bytes, 20, height, 4);
        // The checksum covers the type and 13 data bytes, 17 from offset 12, so it must be
        // computed after both sizes are in place.
        putBig(bytes, 29, crc32(bytes.constData() + 12, 17), 4);
    } else if (format == "jp2" || format == "j2k") {
        const qsizetype soc = bytes.indexOf("\xff\x4f\xff\x51");
        // Points just behind the two markers, at the segment's length field.
        const qsizetype siz = soc + 4;
        const quint32 x0 = quint32(uchar(bytes[siz + 12])) << 24 | quint32(uchar(bytes[siz + 13])) << 16
                           | quint32(uchar(bytes[siz + 14])) << 8 | quint32(uchar(bytes[siz + 15]));
        const quint32 y0 = quint32(uchar(bytes[siz + 16])) << 24 | quint32(uchar(bytes[siz + 17])) << 16
                           | quint32(uchar(bytes[siz + 18])) << 8 | quint32(uchar(bytes[siz + 19]));
        // The header stores the far edge rather than the width, so the origin is added: an origin
        // of 10 and a width of 100 are stored as 110.
        putBig(bytes, siz + 4, x0 + width, 4);
        putBig(bytes, siz + 8, y0 + height, 4);
        // A .jp2 file repeats the size in its image header box, height first; a bare codestream
        // has no such box.
        if (const qsizetype ihdr = bytes.indexOf("ihdr"); format == "jp2" && ihdr > 0) {
            putBig(bytes, ihdr + 4, height, 4);
            putBig(bytes, ihdr + 8, width, 4);
        }
    } else if (format == "bmp") {
        // The 14-byte file header and the 4-byte header length come before the width.
        putLittle(bytes, 18, width, 4);
        putLittle(bytes, 22, height, 4);
    } else if (format == "gif") {
        // The size stands twice, once for the whole screen and once for the image, and both are
        // changed.
        putLittle(bytes, 6, width, 2);
        putLittle(bytes, 8, height, 2);
        const qsizetype descriptor = bytes.indexOf(',', 13);
        putLittle(bytes, descriptor + 5, width, 2);
        putLittle(bytes, descriptor + 7, height, 2);
    } else if (format == "tif") {
        patchTiff(bytes, width, height);
    } else {
        throw std::runtime_error("unknown fixture format");
    }
    return bytes;
}

QByteArray withPalette(const QByteArray &jp2, int columns)
{
    // Builds a box as length, four-letter type and body; the length counts its own 8 header bytes.
    auto box = [](const char *type, const QByteArray &body) {
        QByteArray out(4, '\0');
        putBig(out, 0, quint32(8 + body.size()), 4);
        return out + type + body;
    };
    QByteArray palette(3, '\0');
    putBig(palette, 0, 1, 2); // one entry
    palette[2] = char(columns);
    // Depths are stored as bits minus one, so 7 means 8 bits.
    palette += QByteArray(columns, '\x07'); // 8-bit columns
    palette += QByteArray(columns, '\x80'); // the entry
    QByteArray mapping;
    for (int c = 0; c < columns; ++c)
        mapping += QByteArray("\0\0\x01", 3) + char(c); // component 0 through column c
    // The search finds the type; the box begins four bytes earlier with its length.
    const qsizetype header = jp2.indexOf("jp2h") - 4;
    const quint32 length = quint32(uchar(jp2[header])) << 24 | quint32(uchar(jp2[header + 1])) << 16
                           | quint32(uchar(jp2[header + 2])) << 8 | quint32(uchar(jp2[header + 3]));
    const QByteArray added = box("pclr", palette) + box("cmap", mapping);
    QByteArray out = jp2;
    // The new boxes go at the end of the header box, whose length must grow with them, or a reader
    // would take them for top-level boxes. Three columns add 17 + 20 = 37 bytes.
    out.insert(header + qsizetype(length), added);
    putBig(out, header, length + quint32(added.size()), 4);
    return out;
}

QByteArray withScans(const QByteArray &jpeg, int scans)
{
    const qsizetype lastScan = jpeg.lastIndexOf("\xff\xda");
    const qsizetype end = jpeg.lastIndexOf("\xff\xd9");
    // One complete scan, header and coded data, without the end marker.
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    int have = 0;
    // Coded data has a zero after each FF byte, so this pair is found only where a scan starts.
    for (qsizetype at = jpeg.indexOf("\xff\xda"); at >= 0; at = jpeg.indexOf("\xff\xda", at + 2))
        ++have;
    QByteArray out = jpeg.left(end);
    // A file with 2 scans asked for 5 gets 3 copies. One that already has enough comes back with
    // the same scans.
    for (int i = have; i < scans; ++i)
        out += scan;
    return out + "\xff\xd9";
}

QList<PngChunk> pngChunks(const QByteArray &png)
{
    QList<PngChunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qsizetype(uchar(png[at])) << 24 | uchar(png[at + 1]) << 16 | uchar(png[at + 2]) << 8
                                 | uchar(png[at + 3]);
        if (length > png.size() - at - 12)
            throw std::runtime_error("a PNG chunk runs past the file's end");
        chunks.append({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray withPngChunk(const QByteArray &png, const QByteArray &type, const QByteArray &data, bool afterPixels)
{
    QByteArray chunk(4, '\0');
    putBig(chunk, 0, quint32(data.size()), 4);
    chunk += type + data;
    chunk += QByteArray(4, '\0');
    putBig(chunk, chunk.size() - 4, crc32(chunk.constData() + 4, chunk.size() - 8), 4);
    // The header chunk is 25 bytes after the signature; the end chunk is the last 12 bytes.
    const qsizetype at = afterPixels ? png.size() - 12 : 8 + 25;
    return png.left(at) + chunk + png.mid(at);
}

QByteArray pngText(const QByteArray &key, const QByteArray &value, bool compressed)
{
    if (!compressed)
        return key + '\0' + value;
    // qCompress puts the length before a zlib stream; zTXt holds the stream alone.
    return key + '\0' + '\0' + qCompress(value).mid(4);
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    return writeFile(dir.filePath(name), bytes);
}

} // namespace fixtures
