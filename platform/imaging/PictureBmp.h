#pragma once

#include <QSize>
#include <QString>

namespace platform::imaging {

// Writes the picture file at `picturePath` as a 24-bit bitmap at `bmpPath`
// and returns the picture's size. A JPEG goes from the decoder to the file a
// band of rows at a time, never whole; other formats are read whole first.
// Throws as readPicture and writeBmp; the old bitmap stays on any failure.
QSize writePictureAsBmp(const QString &picturePath, const QString &bmpPath);

} // namespace platform::imaging
