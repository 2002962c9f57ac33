/*
 * Tests the decisions made before a wallpaper is set, as tables of inputs and expected results:
 * the style a picture's size leads to, the desktop values that style needs, and the bitmap name
 * that comes next. Names and file times are passed in as plain values, so no row needs a file on
 * disk or depends on the row before it.
 */
#include "wallpaper/SetWallpaperLogic.h"

#include <gtest/gtest.h>

using namespace alearo::wallpaper;

TEST(SetWallpaperLogic, AutoSelectStretchesUpToTwoToOneAndTilesLongerStrips)
{
    // The proportion is the shorter side over the longer, whichever way the picture is turned:
    // 300/600 is 0.5 and stretches, while 300/601 is about 0.499 and tiles.
    const struct {
        int style, width, height, effective;
    } cases[] = {
        {AutoSelect, 800, 600, Stretch},   // r = 0.75
        {AutoSelect, 600, 300, Stretch},   // r = 0.5 exactly
        {AutoSelect, 601, 300, Tile},      // just under 0.5
        {AutoSelect, 300, 601, Tile},
        {AutoSelect, 300, 600, Stretch},
        {AutoSelect, 200, 800, Tile},      // portrait strip, r = 0.25
        {AutoSelect, 512, 512, Stretch},   // square
        {AutoSelect, 1, 1, Stretch},
        {AutoSelect, 0, 0, Stretch},       // no proportion
        {AutoSelect, 40000, 1, Tile},
        {Center, 900, 30, Center},         // the proportion is not consulted
        {Tile, 800, 600, Tile},
        {Stretch, 200, 800, Stretch},
    };
    for (const auto &c : cases)
        EXPECT_EQ(effectiveStyle(c.style, c.width, c.height), c.effective)
            << c.style << " " << c.width << "x" << c.height;
}

TEST(SetWallpaperLogic, DesktopValuesPerStyle)
{
    const QString bmp = QStringLiteral("/d/Vantile-Wallpaper.bmp");
    EXPECT_EQ(desktopKey(), QStringLiteral("Control Panel\\desktop"));
    const struct {
        int style;
        const char *tile, *wallpaperStyle;
    } cases[] = {{Center, "0", "0"}, {Tile, "1", "1"}, {Stretch, "0", "2"}};
    for (const auto &c : cases) {
        // The lists are compared in order, so the same three values in another order would fail as
        // well.
        const QList<DesktopValue> expected{{QStringLiteral("Wallpaper"), bmp},
                                           {QStringLiteral("TileWallpaper"), QString::fromUtf8(c.tile)},
                                           {QStringLiteral("WallpaperStyle"), QString::fromUtf8(c.wallpaperStyle)}};
        EXPECT_EQ(desktopValues(bmp, c.style), expected) << c.style;
    }
}

TEST(SetWallpaperLogic, BitmapNamesAlternateOnlyWhereTheDesktopIgnoresAnUnchangedSetting)
{
    const QString first = QStringLiteral("Vantile-Wallpaper.bmp");
    const QString second = QStringLiteral("Vantile-Wallpaper-2.bmp");
    ASSERT_EQ(firstBitmapName(), first);
    ASSERT_NE(secondBitmapName(), first);
    const QDateTime early = QDateTime::fromSecsSinceEpoch(1000), late = QDateTime::fromSecsSinceEpoch(2000);
    // An empty last means this run has set nothing yet, and an empty time means that bitmap is not
    // on disk. With last empty, the times tell which bitmap is on the desktop, and the other one
    // is picked. Equal times count as the first being shown, so the second comes next.
    const struct {
        bool alternate;
        QString last;
        std::optional<QDateTime> firstTime, secondTime;
        QString next;
    } cases[] = {
        {false, {}, {}, {}, first},
        {false, first, early, late, first},
        {true, {}, {}, {}, first},            // nothing on disk yet
        {true, first, {}, {}, second},
        {true, second, early, late, first},   // this run's turn wins over the times
        {true, {}, early, {}, second},        // the desktop holds the first
        {true, {}, {}, late, first},
        {true, {}, early, late, first},       // the second is newer: it is shown
        {true, {}, late, early, second},
        {true, {}, early, early, second},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextBitmapName(c.alternate, c.last, c.firstTime, c.secondTime), c.next)
            << c.alternate << " " << c.last.toStdString();
}
