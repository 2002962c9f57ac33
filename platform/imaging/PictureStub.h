#pragma once

// Stand-in for the imaging layer's reader until it lands; removed then.

#include <QImage>
#include <QString>
#include <QStringList>

namespace platform::imaging {

// A thumbnail at most `maxSide` pixels on its longer side. Throws
// vcl::Exception when the file cannot be read or decoded.
QImage readThumbnail(const QString &path, int maxSide);

// Makes thumbnails of `paths` ahead of their use and hands them out in order.
class ThumbnailLoader
{
public:
    ThumbnailLoader(QStringList paths, int maxSide);
    // The thumbnail of paths[index], waiting for it when needed; a null image
    // when the file cannot be read.
    QImage take(int index);

private:
    QStringList m_paths;
    int m_maxSide;
};

} // namespace platform::imaging
