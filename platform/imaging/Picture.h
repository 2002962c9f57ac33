#pragma once

#include "platform/vcl/Exception.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform::imaging {

// Limits every decoder keeps. A picture declaring more pixels is refused
// from its header, before any pixel memory is allocated; a larger file is
// not read at all.
inline constexpr qint64 kMaxPixels = 100'000'000;
inline constexpr qint64 kMaxFileBytes = qint64(256) << 20;

// What the file readers below raise for a file that neither its content nor
// its name shows to be in a format they know; a damaged picture of a known
// format raises a plain vcl::Exception. The message is worded the same.
class UnknownPictureFormat : public vcl::Exception
{
public:
    using vcl::Exception::Exception;
};

// Reads a picture file by its content: JPEG, PNG, JPEG 2000 (.jp2 and bare
// .j2k codestreams), and BMP, GIF, TIFF and the other formats Qt's image
// readers know. The extension only decides between formats the content does
// not tell apart. Colour pictures come back as Format_RGB32 (Format_ARGB32
// with transparency), gray JPEGs as Format_Grayscale8.
// Throws vcl::Exception("Cannot load picture \"<path>\": <reason>") when the
// file cannot be read (not a regular file, too large, the system's reason)
// or decoded (damaged, too many pixels; an unknown format as
// UnknownPictureFormat).
QImage readPicture(const QString &path);

// The picture scaled down to fit within `box` with its proportions kept
// (never enlarged), decoded at a reduced size where the format allows it
// (JPEG DCT scaling, the JPEG 2000 resolution levels). Throws as readPicture.
QImage readThumbnail(const QString &path, QSize box);

// The width and height the file declares, read from its header alone.
// Throws as readPicture.
QSize pictureSize(const QString &path);

// The same decoding for bytes already in memory; `name` (a file name) only
// breaks ties, an empty `box` means full size.
// Throws vcl::Exception("Cannot decode picture: <reason>").
QImage decodePicture(const QByteArray &bytes, const QString &name = {}, QSize box = {});

// The whole content of a regular file of at most `maxBytes` bytes. Opens
// without blocking and checks the open file, so a FIFO, a device such as
// /dev/zero or a folder is refused rather than read.
// Throws vcl::Exception("Cannot load picture \"<path>\": <reason>").
QByteArray readPictureFile(const QString &path, qint64 maxBytes = kMaxFileBytes);

} // namespace platform::imaging
