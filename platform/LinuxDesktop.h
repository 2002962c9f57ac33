#pragma once

#include "platform/CommandRunner.h"
#include "platform/Desktop.h"

#include <QStringList>

#include <functional>

namespace platform {

// What the session tells about its desktop.
struct DesktopSession
{
    QString currentDesktop;  // XDG_CURRENT_DESKTOP: names separated by ":"
    QString sessionType;     // XDG_SESSION_TYPE
    bool hasX11Display = false;
    int plasmaVersion = 0;   // KDE_SESSION_VERSION, 0 when unknown

    static DesktopSession fromEnvironment();
};

enum class DesktopKind { Gnome, Unity, Budgie, Pantheon, Cinnamon, Mate, Kde, Xfce, Lxqt, BareX11, None };

DesktopKind detectDesktop(const DesktopSession &session);

// Sets the wallpaper through the running desktop's own settings tool.
class LinuxDesktop : public Desktop
{
public:
    static constexpr int kTimeoutMs = 10000;

    // `monitorNames` gives the connected monitors' names (for a desktop
    // that holds its settings per monitor and has none yet).
    LinuxDesktop(DesktopSession session, CommandRunner &runner, std::function<QStringList()> monitorNames);

    Outcome applyWallpaper(const QString &bitmapPath, WallpaperDisplay display) override;
    bool ignoresUnchangedSetting() override;
    DesktopKind kind() const { return m_kind; }

private:
    Outcome gsettings(const QString &schema, const QStringList &pictureKeys, const QString &picture,
                      WallpaperDisplay display);
    Outcome plasma(const QString &bitmapPath, WallpaperDisplay display);
    Outcome xfce(const QString &bitmapPath, WallpaperDisplay display);
    Outcome runAll(const QList<QStringList> &commands);

    DesktopSession m_session;
    DesktopKind m_kind;
    CommandRunner &m_runner;
    std::function<QStringList()> m_monitorNames;
};

} // namespace platform
