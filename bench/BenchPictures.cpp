/*
 * Makes the JPEG files the imaging benchmarks read. Photos are built from three layers of noise
 * and written by Qt, while the large progressive picture and the small files with an altered frame
 * header go through libjpeg directly. Random numbers come from fixed seeds, so a picture made
 * again gets the same pixels. Photos and the large picture are reused when their file exists; the
 * small ones are rewritten on each call.
 */
#include "BenchPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace bench {

namespace {

// Smooth value noise: a coarse random grid, interpolated.
struct Field
{
    int cell;
    int columns;
    std::vector<float> grid;

    // The two extra columns and rows give at() a right and a lower neighbour at the last pixel.
    // Width 4000 with cell 700 gives 5 + 2 = 7 columns, and x = 3999 reads columns 5 and 6.
    Field(int width, int height, int cellSize, QRandomGenerator &random)
        : cell(cellSize)
        , columns(width / cellSize + 2)
        , grid(std::size_t(columns) * std::size_t(height / cellSize + 2))
    {
        for (float &v : grid)
            v = float(random.generateDouble());
    }

    // Blends the four grid values around the pixel, first along x, then along y. With a cell of
    // 700, x = 1050 lies at 1.5 and mixes columns 1 and 2 equally. Coordinates must lie inside the
    // constructor's size, or the index leaves the grid.
    float at(int x, int y) const
    {
        const float fx = float(x) / float(cell), fy = float(y) / float(cell);
        const int ix = int(fx), iy = int(fy);
        const float tx = fx - float(ix), ty = fy - float(iy);
        auto g = [&](int cx, int cy) { return grid[std::size_t(cy) * std::size_t(columns) + std::size_t(cx)]; };
        const float top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * tx;
        const float bottom = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }
};

QImage photo(int index)
{
    constexpr int kWidth = 4000, kHeight = 3000;
    QRandomGenerator random(quint32(1000 + index));
    // The layers draw from one generator in this order, before the grain does, so swapping them
    // changes the pictures.
    const Field broad(kWidth, kHeight, 700, random), middle(kWidth, kHeight, 90, random), fine(kWidth, kHeight, 9, random);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const float hue = float(index) * 0.37f;
    for (int y = 0; y < kHeight; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const float b = broad.at(x, y), m = middle.at(x, y), f = fine.at(x, y);
            // The weights add up to 1, so light stays between 0 and 1, and the broad shapes count
            // most.
            const float light = 0.55f * b + 0.3f * m + 0.15f * f;
            const int grain = int(random.bounded(17)) - 8;
            const int r = int(255.f * light * (0.6f + 0.4f * std::sin(hue + 2.f * b))) + grain;
            const int g = int(255.f * light * (0.6f + 0.4f * std::sin(hue + 1.f + 3.f * m))) + grain;
            const int bl = int(255.f * light * (0.6f + 0.4f * std::sin(hue + 2.f + f))) + grain;
            // The sine factor runs from 0.2 to 1, but grain of -8 to 8 can still carry a value
            // below 0 or above 255.
            row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(bl, 0, 255));
        }
    }
    return image;
}

// A tiny progressive JPEG whose frame header is then made to declare 30000 x 30000.
QByteArray hostile(bool fullChroma, int fileSize, int declaredSide)
{
    constexpr int kSide = 16;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    // Starting from null, libjpeg allocates the buffer itself; pointer and size are final after
    // jpeg_finish_compress, and freeing is left to the caller.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = kSide;
    cinfo.image_height = kSide;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // The defaults sample luma 2 x 2 against chroma, which is 4:2:0; luma factors of 1 give 4:4:4.
    // This has to follow jpeg_set_defaults, which sets them.
    if (fullChroma)
        cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(kSide * 3);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide * 3; ++x)
            row[std::size_t(x)] = static_cast<unsigned char>((x * 7 + y * 13) & 0xff);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(outSize));
    std::free(out);
    jpeg_destroy_compress(&cinfo);

    // In the progressive frame header the height starts 5 bytes after the start of the marker and
    // the width 7, high byte first: 30000 becomes 0x75 0x30.
    const qsizetype sof = bytes.indexOf("\xff\xc2");
    for (const qsizetype at : {sof + 5, sof + 7}) {
        bytes[at] = char(declaredSide >> 8);
        bytes[at + 1] = char(declaredSide & 0xff);
    }
    // A comment after the start marker brings the file to the size asked for.
    const qsizetype padding = fileSize - bytes.size() - 4;
    // The 16-bit segment length counts its own two bytes, which leaves 65533 for the text. A
    // 700-byte picture would need 1302 - 700 - 4 = 598 bytes to reach 1302.
    if (padding < 0 || padding > 65533)
        throw std::runtime_error("the hostile JPEG does not fit the size asked for");
    QByteArray comment("\xff\xfe");
    comment += char((padding + 2) >> 8);
    comment += char((padding + 2) & 0xff);
    comment += QByteArray(padding, 'x');
    bytes.insert(2, comment);
    return bytes;
}

// Streams rows of a noisy gradient into a progressive JPEG file.
void writeProgressive(const QString &path, int side)
{
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = JDIMENSION(side);
    cinfo.image_height = JDIMENSION(side);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    QRandomGenerator random(5);
    std::vector<unsigned char> row(std::size_t(side) * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int grain = int(random.bounded(17)) - 8;
            // The three channels share one grain value, so the noise changes brightness rather
            // than hue. At x = 5000 of 10000 red is 127 before grain.
            row[std::size_t(x) * 3] = static_cast<unsigned char>(std::clamp(x * 255 / side + grain, 0, 255));
            row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(std::clamp(y * 255 / side + grain, 0, 255));
            row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(std::clamp(128 + grain, 0, 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

void save(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

QStringList makePhotos(const QString &folder, int count)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/photo-%2.jpg").arg(folder).arg(i, 2, 10, QLatin1Char('0'));
        // The index is both seed and file name, so a larger count later only adds pictures.
        // Existing files are not compared with photo(); after changing it, empty the folder to get
        // new ones.
        if (!QFileInfo(path).isFile()) {
            QImageWriter writer(path, "jpg");
            writer.setQuality(90);
            if (!writer.write(photo(i)))
                throw std::runtime_error(writer.errorString().toStdString());
        }
        paths << path;
    }
    return paths;
}

QString makeLargestJpeg(const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/progressive-10000-whole.jpg");
    if (!QFileInfo(path).isFile())
        writeProgressive(path, 10000);
    return path;
}

QStringList makeHostileJpegs(const QString &folder)
{
    QDir().mkpath(folder);
    const QString small = folder + QStringLiteral("/progressive-30000-1302.jpg");
    const QString large = folder + QStringLiteral("/progressive-30000-4839.jpg");
    // Just within the limit: what a hostile header can still cost.
    const QString allowed = folder + QStringLiteral("/progressive-10000-444.jpg");
    // Both declare 900 million pixels and differ in chroma sampling and file size; the third keeps
    // the larger size but declares 100 million.
    save(small, hostile(false, 1302, 30000));
    save(large, hostile(true, 4839, 30000));
    save(allowed, hostile(true, 4839, 10000));
    return {small, large, allowed};
}

} // namespace bench
