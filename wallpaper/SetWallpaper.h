#pragma once

#include "platform/Services.h"

#include <QSize>
#include <QString>

#include <optional>

namespace alearo::wallpaper {

// Makes one picture file the desktop wallpaper: the picture becomes a 24-bit
// bitmap in the user's data folder, the desktop values are written to the
// registry, then the running desktop is asked to show it. Errors (a picture
// that cannot be read, a bitmap that cannot be written, a registry that
// refuses) are raised; the steps done before them stay done. A file of a
// format the reader does not know, like an empty path, is no error: the
// picture set last is set again.
class WallpaperSetter
{
public:
    explicit WallpaperSetter(platform::Services &services);

    // `style` is cmbStyle's ItemIndex (0 Center, 1 Tile, 2 Stretch, 3 auto).
    void SetWallpaper(const QString &path, int style);

private:
    QString bitmapFolder() const;
    QString nextBitmapPath() const;
    // Writes the picture at `path` as a bitmap; returns the picture's size,
    // none for a file of a format the reader does not know.
    std::optional<QSize> writeBitmap(const QString &path, const QString &bitmap);

    platform::Services &m_services;
    QString m_lastBitmap;
    QSize m_lastSize;
    bool m_toldNoWay = false;
    bool m_toldRefused = false;
};

} // namespace alearo::wallpaper
