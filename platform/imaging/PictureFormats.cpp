#include "platform/imaging/PictureFormats.h"

#include <QImageReader>
#include <QSet>

namespace platform::imaging {

namespace {

struct OwnFormat
{
    const char *name;
    const char *extensions;
};

// Read by the imaging layer's own decoders, or by Qt's readers behind the
// layer's checks for cut and oversized files.
constexpr OwnFormat kOwnFormats[] = {
    {"JPEG Bitmap", "jpg jpeg jpe jif"},
    {"Portable Network Graphics", "png"},
    {"JPEG 2000", "jp2 j2k jpc"},
    {"Windows Bitmap", "bmp dib"},
    {"CompuServe Bitmap", "gif"},
    {"TIFF Bitmap", "tif tiff"},
};

QList<PictureFormat> askFormats()
{
    QList<PictureFormat> formats;
    QSet<QString> covered;
    for (const OwnFormat &own : kOwnFormats) {
        const QStringList extensions = QString::fromLatin1(own.extensions).split(u' ');
        formats.append({QString::fromLatin1(own.name), extensions});
        covered.unite(QSet<QString>(extensions.begin(), extensions.end()));
    }
    // Qt names each reader by the extension it takes.
    for (const QByteArray &reader : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(reader).toLower();
        if (covered.contains(extension))
            continue;
        covered.insert(extension);
        formats.append({extension.toUpper() + QStringLiteral(" Picture"), {extension}});
    }
    return formats;
}

} // namespace

const QList<PictureFormat> &readableFormats()
{
    static const QList<PictureFormat> formats = askFormats();
    return formats;
}

QStringList readableExtensions()
{
    QStringList extensions;
    for (const PictureFormat &format : readableFormats())
        extensions += format.extensions;
    return extensions;
}

} // namespace platform::imaging
