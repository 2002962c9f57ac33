#pragma once

// Small pictures of every format, made in memory, and the header edits that
// turn them into damaged or hostile ones.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fixtures {

// Four coloured quarters (red, green / blue, white), so that a flipped,
// mirrored or channel-swapped decode shows.
QImage quarters(QSize size);

// Formats as Qt's writers name them, and "gif" (uncompressed codes) and
// "rle8" (a run-length coded 8-bit bitmap) made here.
QByteArray encode(const QImage &image, const char *format, bool progressive = false);
// A JPEG 2000 file (.jp2) or bare codestream (.j2k) with `resolutions` levels.
QByteArray encodeJpeg2000(const QImage &image, bool codestream, int resolutions = 6);

// The same file declaring other dimensions in its header (the pixel data is
// left as it is). Formats: "jpg", "png", "jp2", "j2k", "bmp", "gif", "tif".
QByteArray declareSize(QByteArray bytes, const QByteArray &format, quint32 width, quint32 height);

// The JPEG 2000 file with a one-entry palette of `columns` colour columns,
// every one mapped from the first component.
QByteArray withPalette(const QByteArray &jp2, int columns);

// The JPEG with its last scan repeated until it holds `scans` scans.
QByteArray withScans(const QByteArray &progressiveJpeg, int scans);

// A PNG file's chunks in their order, read without any PNG library.
struct PngChunk
{
    QByteArray type;
    QByteArray data;
};
QList<PngChunk> pngChunks(const QByteArray &png);
// The PNG with one more chunk, right after the header or, with `afterPixels`,
// right before the end. A reference writer, apart from the program's own.
QByteArray withPngChunk(const QByteArray &png, const QByteArray &type, const QByteArray &data, bool afterPixels = false);
// The data of a text chunk: uncompressed (tEXt) or compressed (zTXt).
QByteArray pngText(const QByteArray &key, const QByteArray &value, bool compressed = false);

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes);

} // namespace fixtures
