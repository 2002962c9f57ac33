#pragma once

#include "platform/CommandRunner.h"
#include "platform/Desktop.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// What the session tells about its desktop.
struct DesktopSession
{
    QString currentDesktop;  // XDG_CURRENT_DESKTOP: names separated by ":"
    QString sessionType;     // XDG_SESSION_TYPE
    bool hasX11Display = false;
    int plasmaVersion = 0;   // KDE_SESSION_VERSION, 0 when unknown
    QString configFolder;    // the user's settings folder, where desktops keep theirs

    static DesktopSession fromEnvironment();
};

enum class DesktopKind { Gnome, Unity, Budgie, Pantheon, Cinnamon, Mate, Kde, Xfce, Lxqt, BareX11, None };

DesktopKind detectDesktop(const DesktopSession &session);

// Sets the wallpaper through the running desktop's own settings tool, and
// tells a refusal from a success by what the desktop says it keeps.
class LinuxDesktop : public Desktop
{
public:
    static constexpr int kTimeoutMs = 10000;

    // `monitorNames` gives the connected monitors' names (for a desktop
    // that holds its settings per monitor and has none yet).
    LinuxDesktop(DesktopSession session, CommandRunner &runner, std::function<QStringList()> monitorNames);

    Result applyWallpaper(const QString &bitmapPath, WallpaperDisplay display) override;
    bool ignoresUnchangedSetting() override;
    QString name() const override;
    DesktopKind kind() const { return m_kind; }

private:
    Result gsettings(const QString &schema, const QString &pictureKey, const QString &picture,
                     WallpaperDisplay display);
    Result plasma(const QString &bitmapPath, WallpaperDisplay display);
    Result xfce(const QString &bitmapPath, WallpaperDisplay display);
    Result lxqt(const QString &bitmapPath, WallpaperDisplay display);
    // `warningRefuses`: a tool that ends well but writes a warning has kept nothing.
    Result runAll(const QList<QStringList> &commands, bool warningRefuses = false);

    DesktopSession m_session;
    DesktopKind m_kind;
    CommandRunner &m_runner;
    std::function<QStringList()> m_monitorNames;
    std::optional<QStringList> m_schemaKeys;  // the keys the desktop's schema holds, asked once
};

} // namespace platform
