#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::imaging {

// Decodes a whole JPEG file held in memory. Colour pictures come back as
// Format_RGB32, grayscale ones as Format_Grayscale8. A damaged, truncated or
// foreign file throws vcl::Exception("Cannot decode JPEG picture: <reason>").
QImage decodeJpeg(const QByteArray &bytes);

// Reads and decodes a JPEG file; the picture-class loader for "JPG".
// Throws vcl::Exception("Cannot load picture \"<path>\": <reason>") when the
// file cannot be read (the system's reason) or decoded (the decoder's).
QImage loadJpegFile(const QString &path);

} // namespace platform::imaging
