/*
 * Drives the rotation tab with simulated mouse clicks and checks what reaches the faked desktop
 * and registry. Two single-colour pictures make up the category, so one pixel of the applied image
 * tells which was set. The steps share one Tab, and later checks build on earlier clicks.
 */
#include "tests/wallpaper/pages/WallpaperHarness.h"
#include "wallpaper/WallRotation.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace alearo;

namespace {

struct Tab : WallpaperHarness
{
    WallRotation *rotation = new WallRotation(context, *page);
    QColor shownColour() const
    {
        // Needs at least one applied wallpaper, because last() must not be called on an empty
        // list; the test asserts the count before using this.
        return QImage(services.desktopFake.applied.last().path, "BMP").pixelColor(2, 2);
    }
};

} // namespace

TEST(WallpaperRotationTab, RandomizeAndADoubleClickSetThePicturesOfTheLoadedCategory)
{
    Tab t;
    const QString red = t.picture(QStringLiteral("red.png"), Qt::red);
    const QString blue = t.picture(QStringLiteral("blue.png"), Qt::blue);
    t.category(QStringLiteral("Two"), (red + QStringLiteral("\r\n") + blue + QStringLiteral("\r\n")).toUtf8());
    t.start();
    ASSERT_EQ(t.page->WPList->ImageCount(), 2);
    EXPECT_EQ(t.page->rotationPanel->findChild<vcl::TBitBtn *>(QStringLiteral("BitBtn21")), t.rotation->BitBtn21);

    QTest::mouseClick(t.rotation->BitBtn21, Qt::LeftButton);
    ASSERT_EQ(t.services.desktopFake.applied.size(), 1);
    const int first = t.values.LastWallpaper;
    QTest::mouseClick(t.rotation->BitBtn21, Qt::LeftButton);
    // With two pictures the second pick must be the other one: 0 is followed by 1, and 1 by 0.
    EXPECT_EQ(t.values.LastWallpaper, 1 - first);
    EXPECT_EQ(t.shownColour(), t.values.LastWallpaper == 0 ? QColor(Qt::blue) : QColor(Qt::red)); // sorted: blue, red

    // A double click on the first thumbnail (blue.png sorts first).
    const QPoint at = t.page->WPList->thumbnailRect(0).center();
    QTest::mouseClick(t.page->WPList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t.page->WPList->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(t.values.LastWallpaper, 0);
    EXPECT_EQ(t.shownColour(), QColor(Qt::blue));
    const std::pair key{QStringLiteral("Control Panel\\desktop"), QStringLiteral("Wallpaper")};
    // The registry must name the same file that was last handed to the desktop.
    EXPECT_EQ(t.services.registryFake.values[key], t.services.desktopFake.applied.last().path);
    EXPECT_TRUE(t.services.dialogsFake.errors.isEmpty());
    t.pages->grab().save(QStringLiteral("/tmp/wallpaper_tab.png"));
}
