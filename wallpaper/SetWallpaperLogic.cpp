/*
 * Works out what the desktop is told, namely the style, the registry values and the bitmap's file
 * name, from plain values without touching disk or registry.
 */
#include "wallpaper/SetWallpaperLogic.h"

#include <algorithm>

namespace alearo::wallpaper {

int effectiveStyle(int style, int width, int height)
{
    if (style != AutoSelect)
        return style;
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    // Also keeps the division below from dividing by zero.
    if (longSide <= 0)
        return Stretch;
    // 1920 by 1080 gives 0.5625 and is stretched; 300 by 1000 gives 0.3 and is tiled. Whole-number
    // division would give 0 for both.
    const double r = double(shortSide) / double(longSide);
    return r >= 0.5 ? Stretch : Tile;
}

QString desktopKey()
{
    return QStringLiteral("Control Panel\\desktop");
}

QList<DesktopValue> desktopValues(const QString &bitmapPath, int effective)
{
    return {
        {QStringLiteral("Wallpaper"), bitmapPath},
        {QStringLiteral("TileWallpaper"), effective == Tile ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("WallpaperStyle"), QString::number(effective)},
    };
}

QString firstBitmapName()
{
    return QStringLiteral("Vantile-Wallpaper.bmp");
}

QString secondBitmapName()
{
    return QStringLiteral("Vantile-Wallpaper-2.bmp");
}

QString nextBitmapName(bool alternate, const QString &last, std::optional<QDateTime> firstWritten,
                       std::optional<QDateTime> secondWritten)
{
    if (!alternate)
        return firstBitmapName();
    if (last == firstBitmapName())
        return secondBitmapName();
    if (last == secondBitmapName())
        return firstBitmapName();
    // Reached only when this run has written neither name. With no file the first name is used;
    // with only the first on disk, or equal times, the second; with a newer second, the first.
    const bool secondIsNewer = secondWritten && (!firstWritten || *secondWritten > *firstWritten);
    return firstWritten && !secondIsNewer ? secondBitmapName() : firstBitmapName();
}

} // namespace alearo::wallpaper
