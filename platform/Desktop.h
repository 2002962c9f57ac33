#pragma once

#include <QString>

namespace platform {

// How the desktop shows its wallpaper picture.
enum class WallpaperDisplay { Centred = 0, Tiled = 1, Stretched = 2 };

// The running desktop's wallpaper, applied from the values written just before.
class Desktop
{
public:
    enum class Outcome {
        Applied,
        Refused,  // the desktop's tool ran and kept nothing; `reason` says why
        NoWay,    // this session has no way at all to set a wallpaper
    };
    struct Result
    {
        Outcome outcome = Outcome::Applied;
        QString reason;  // for Refused: what failed, in words a user can follow
    };

    virtual ~Desktop() = default;
    virtual Result applyWallpaper(const QString &bitmapPath, WallpaperDisplay display) = 0;
    // True where the desktop ignores a picture setting equal to the one it
    // holds, so a new picture needs a file name other than the last one.
    virtual bool ignoresUnchangedSetting() = 0;
    // The desktop's name as its users know it ("Cinnamon", "LXQt").
    virtual QString name() const = 0;
};

} // namespace platform
