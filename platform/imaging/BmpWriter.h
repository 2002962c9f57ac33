#pragma once

#include "platform/SafeFile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace platform::imaging {

// Fills `bgr` with row `y` of the picture (y = 0 is the top row): width x 3
// bytes in blue, green, red order. The writer asks for the rows bottom up,
// y = height - 1 first, each row once.
using BmpRowSource = std::function<void(int y, uchar *bgr)>;

// Writes a 24-bit, uncompressed, bottom-up Windows bitmap of `size` pixels
// to `path`, one band of rows at a time (no second full-size copy of the
// picture), through a FileReplacer: the file is replaced only once it is
// whole, a link planted at `path` is replaced rather than written through,
// and a failure leaves the old file and no temporary (FileReplacer tells
// what a killed process leaves).
// Throws vcl::Exception("Cannot write picture \"<path>\": <reason>").
void writeBmp(const QString &path, QSize size, const BmpRowSource &rows);

// Writes `image` the same way; transparency is dropped, not blended.
void writeBmp(const QString &path, const QImage &image);

// The same file from rows handed over top down, as a decoder gives them:
// each band of blue-green-red rows goes straight to its bottom-up place.
// Nothing is replaced until commit(), which renames a whole file over the
// old one (without waiting for the disk: the bitmap is made again at will);
// a writer dropped before it leaves the old file and no temporary. Throws as
// writeBmp.
class BmpRowWriter
{
public:
    BmpRowWriter(const QString &path, QSize size);
    // Rows y to y + count - 1, `stride` bytes apart, width x 3 bytes each.
    void putRows(int y, const uchar *bgr, int count, int stride);
    void commit();

private:
    QString m_path;
    QSize m_size;
    quint32 m_rowBytes;
    platform::FileReplacer m_file;
    std::vector<uchar> m_row;
};

} // namespace platform::imaging
