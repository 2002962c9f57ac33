#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

// Writes `count` photo-like 4000 x 3000 JPEGs (smooth shapes, fine grain,
// quality 90) into `folder`, each different; keeps those already there.
QStringList makePhotos(const QString &folder, int count);

// Tiny progressive JPEGs with hostile headers: a 1302-byte 4:2:0 and a
// 4839-byte 4:4:4 file declaring 30000 x 30000 pixels, and a 4:4:4 one
// declaring 10000 x 10000, just within the limit.
QStringList makeHostileJpegs(const QString &folder);

// A whole 10000 x 10000 progressive 4:4:4 JPEG: the largest that is read.
QString makeLargestJpeg(const QString &folder);

} // namespace bench
