#pragma once

#include "pageparts/PageContext.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TSpinEdit.h"
#include "platform/vcl/TTimer.h"
#include "wallpaper/SetWallpaper.h"

#include <QObject>

#include <functional>

class QGridLayout;

namespace alearo {

class WallpaperPage;

// What the rotation reads of the thumbnail view.
struct RotationPictures
{
    std::function<int()> count;              // pictures in the view
    std::function<QString(int)> fileName;    // empty outside the view, or not recorded yet
    std::function<int()> selected;           // -1 for none
};

// The rotation controls of the Wallpaper tab: the style, RANDOMIZE, Auto
// Randomize with its interval and timer, and "Send to Tray". Built into the
// panel the tab leaves for them; every path ends in SetWallpaper.
class WallRotation : public QObject
{
    Q_OBJECT
public:
    WallRotation(PageContext context, QGridLayout *panel, RotationPictures pictures);
    // On the Wallpaper tab: its rotation panel, over its thumbnail view.
    WallRotation(PageContext context, WallpaperPage &page);

    void RandomWall();
    void WCTimerTimer();
    void WPListDblClick();
    void SpeedButton1Click();
    void spIntervalChange();

    wallpaper::WallpaperSetter &setter() { return m_setter; }

    vcl::TLabel *Label60;   // "Style : "
    vcl::TComboBox *cmbStyle;
    vcl::TBitBtn *BitBtn21; // RANDOMIZE
    vcl::TBitBtn *SpeedButton1;
    vcl::TLabel *Label57;   // "Interval : "
    vcl::TSpinEdit *spInterval;
    vcl::TLabel *Label58;   // "Second(s)"
    vcl::TTimer *WCTimer;
    vcl::TBitBtn *BitBtn14; // "Send to Tray"

Q_SIGNALS:
    // "Send to Tray" was clicked; the window hides itself.
    void sendToTray();

private:
    void build(QGridLayout *panel);
    // One pick over the pictures named so far.
    void pick();
    int namedPictures() const;
    void showToggleState();

    PageContext m_context;
    RotationPictures m_pictures;
    wallpaper::WallpaperSetter m_setter;
};

} // namespace alearo
