#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace alearo::wallpaper {

// The styles of cmbStyle, in its order.
enum Style { Center = 0, Tile = 1, Stretch = 2, AutoSelect = 3 };

// The style the desktop gets: "(Auto Select)" stretches a picture whose
// short side is at least half its long side and tiles a longer strip; the
// other styles stand as chosen. A picture without width or height has no
// proportion and is stretched.
int effectiveStyle(int style, int width, int height);

struct DesktopValue
{
    QString name;
    QString value;
    bool operator==(const DesktopValue &) const = default;
};

// "Control Panel\desktop": where the desktop values are written.
QString desktopKey();

// "Wallpaper", "TileWallpaper" and "WallpaperStyle", in the order written.
QList<DesktopValue> desktopValues(const QString &bitmapPath, int effective);

// The bitmap's two names: the first always where the desktop rereads an
// unchanged setting, the two in turn where it ignores one.
QString firstBitmapName();
QString secondBitmapName();

// The name the next bitmap gets. `last` is the name written last in this
// run (empty before the first); before the first write the name written
// most recently on disk (by its time) is taken as the one the desktop holds.
QString nextBitmapName(bool alternate, const QString &last, std::optional<QDateTime> firstWritten,
                       std::optional<QDateTime> secondWritten);

} // namespace alearo::wallpaper
