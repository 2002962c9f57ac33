#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace platform::imaging {

// Fills `bgr` with row `y` of the picture (y = 0 is the top row): width x 3
// bytes in blue, green, red order. The writer asks for the rows bottom up,
// y = height - 1 first, each row once.
using BmpRowSource = std::function<void(int y, uchar *bgr)>;

// Writes a 24-bit, uncompressed, bottom-up Windows bitmap of `size` pixels
// to `path`, one row at a time (no second full-size copy of the picture).
// The file is replaced only once it is whole: a failure leaves the old one.
// Throws vcl::Exception("Cannot write picture \"<path>\": <reason>").
void writeBmp(const QString &path, QSize size, const BmpRowSource &rows);

// Writes `image` the same way; transparency is dropped, not blended.
void writeBmp(const QString &path, const QImage &image);

} // namespace platform::imaging
