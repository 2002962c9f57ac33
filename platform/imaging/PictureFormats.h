#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::imaging {

// A picture format the program reads, as the picture dialog and the file
// drop offer it.
struct PictureFormat
{
    QString name;
    QStringList extensions; // lower case, without the dot
};

// The formats the imaging layer decodes itself, then every other format
// that Qt's installed image readers report (WebP, and AVIF or HEIF where a
// plugin brings them), so that what the program can read a user can pick.
// Asked of Qt once a run.
const QList<PictureFormat> &readableFormats();

// The name of the picture dialog's entry of every readable picture, which
// the dialog opens on.
inline constexpr char kAllPicturesEntry[] = "All Pictures";

// The extensions of readableFormats(), each once, in their order.
QStringList readableExtensions();

} // namespace platform::imaging
