/*
 * Reads one picture through QImageReader and shrinks it while decoding. ThumbnailLoader decodes at
 * each take() and turns the reader's exception into a null image.
 */
#include "platform/imaging/PictureStub.h"

#include "platform/vcl/Exception.h"

#include <QImageReader>

namespace platform::imaging {

QImage readThumbnail(const QString &path, int maxSide)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only a larger picture is scaled, keeping its proportions: 4000 x 3000 with a limit of 128
    // becomes 128 x 96.
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        throw vcl::Exception(QStringLiteral("Cannot read picture \"%1\": %2").arg(path, reader.errorString()));
    return image;
}

ThumbnailLoader::ThumbnailLoader(QStringList paths, int maxSide)
    : m_paths(std::move(paths))
    , m_maxSide(maxSide)
{
}

QImage ThumbnailLoader::take(int index)
{
    try {
        return readThumbnail(m_paths.at(index), m_maxSide);
    } catch (const vcl::Exception &) {
        return {};
    }
}

} // namespace platform::imaging
