/*
 * Works out the running desktop from environment variables and sets the wallpaper through that
 * desktop's tool. The kind is settled once, in the constructor, and applyWallpaper chooses by it
 * between gsettings, Plasma's scripting over the bus, xfconf-query, pcmanfm-qt and feh. Programs
 * and bus calls go through the CommandRunner, which is held by reference and must outlive the
 * object. NoWay means that no tool or bus could be reached, Refused that one was reached but the
 * setting failed.
 */
#include "platform/LinuxDesktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <array>
#include <utility>

namespace platform {

namespace {

QString uriOf(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// A JavaScript string literal: JSON's quoting, so no path can end the string.
QString scriptString(const QString &text)
{
    // A QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the two brackets are cut off again: a"b gives ["a\"b"] and then "a\"b", with its
    // quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The position in the mode tables below, which all run centre, tile, stretch; a change in the
// enum's order has to be made in each of them.
int index(WallpaperDisplay display)
{
    return static_cast<int>(display);
}

} // namespace

DesktopSession DesktopSession::fromEnvironment()
{
    DesktopSession session;
    session.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    session.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    session.hasX11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    // Unset or not a number reads as 0, which plasma() treats as a version that can tile.
    session.plasmaVersion = qEnvironmentVariableIntValue("KDE_SESSION_VERSION");
    return session;
}

DesktopKind detectDesktop(const DesktopSession &session)
{
    const QStringList names = session.currentDesktop.toLower().split(u':', Qt::SkipEmptyParts);
    // Budgie and the others name GNOME beside themselves, so they come first.
    static const std::array<std::pair<const char16_t *, DesktopKind>, 11> known{{
        {u"budgie", DesktopKind::Budgie},   {u"x-cinnamon", DesktopKind::Cinnamon},
        {u"cinnamon", DesktopKind::Cinnamon}, {u"mate", DesktopKind::Mate},
        {u"kde", DesktopKind::Kde},         {u"xfce", DesktopKind::Xfce},
        {u"lxqt", DesktopKind::Lxqt},       {u"pantheon", DesktopKind::Pantheon},
        {u"unity", DesktopKind::Unity},     {u"gnome", DesktopKind::Gnome},
        {u"gnome-flashback", DesktopKind::Gnome},
    }};
    // The table's order decides, not the variable's: "Budgie:GNOME" gives Budgie and
    // "ubuntu:GNOME" gives Gnome. Names are compared whole, so "gnome-flashback" needs its own
    // entry.
    for (const auto &[name, kind] : known) {
        if (names.contains(QString::fromUtf16(name)))
            return kind;
    }
    // DISPLAY is often set in a Wayland session too, for X programs, but the X root window that
    // feh paints is not the background seen there.
    if (session.hasX11Display && session.sessionType.compare(u"wayland", Qt::CaseInsensitive) != 0)
        return DesktopKind::BareX11;
    return DesktopKind::None;
}

LinuxDesktop::LinuxDesktop(DesktopSession session, CommandRunner &runner, std::function<QStringList()> monitorNames)
    : m_session(std::move(session))
    , m_kind(detectDesktop(m_session))
    , m_runner(runner)
    , m_monitorNames(std::move(monitorNames))
{
}

// True for the desktops that store the path as a setting: giving them the same path again may
// change nothing on the screen, even when the picture in the file is new.
bool LinuxDesktop::ignoresUnchangedSetting()
{
    // feh reads the file at every call; the others keep a setting.
    return m_kind != DesktopKind::BareX11 && m_kind != DesktopKind::None;
}

Desktop::Outcome LinuxDesktop::applyWallpaper(const QString &bitmapPath, WallpaperDisplay display)
{
    // GNOME reads the second key instead of the first while its dark style is on, so setting only
    // the first would leave the old picture there.
    const QStringList uriKeys{QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")};
    switch (m_kind) {
    case DesktopKind::Gnome:
    case DesktopKind::Unity:
    case DesktopKind::Budgie:
    case DesktopKind::Pantheon:
        return gsettings(QStringLiteral("org.gnome.desktop.background"), uriKeys, uriOf(bitmapPath), display);
    case DesktopKind::Cinnamon:
        return gsettings(QStringLiteral("org.cinnamon.desktop.background"), uriKeys, uriOf(bitmapPath), display);
    case DesktopKind::Mate:
        // MATE's key holds a plain path, not a URI.
        return gsettings(QStringLiteral("org.mate.background"), {QStringLiteral("picture-filename")}, bitmapPath,
                         display);
    case DesktopKind::Kde:
        return plasma(bitmapPath, display);
    case DesktopKind::Xfce:
        return xfce(bitmapPath, display);
    case DesktopKind::Lxqt: {
        static const QStringList modes{QStringLiteral("center"), QStringLiteral("tile"), QStringLiteral("stretch")};
        return runAll({{QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + bitmapPath,
                        QStringLiteral("--wallpaper-mode=") + modes[index(display)]}});
    }
    case DesktopKind::BareX11: {
        if (!m_runner.exists(QStringLiteral("feh")))
            return Outcome::NoWay;
        static const QStringList modes{QStringLiteral("--bg-center"), QStringLiteral("--bg-tile"),
                                       QStringLiteral("--bg-scale")};
        // --no-fehbg keeps feh from writing its .fehbg script into the home folder.
        return runAll({{QStringLiteral("feh"), QStringLiteral("--no-fehbg"), modes[index(display)], bitmapPath}});
    }
    case DesktopKind::None:
        break;
    }
    return Outcome::NoWay;
}

Desktop::Outcome LinuxDesktop::gsettings(const QString &schema, const QStringList &pictureKeys,
                                         const QString &picture, WallpaperDisplay display)
{
    // These schemas call tiling "wallpaper".
    static const QStringList options{QStringLiteral("centered"), QStringLiteral("wallpaper"),
                                     QStringLiteral("stretched")};
    const QString gsettings = QStringLiteral("gsettings"), set = QStringLiteral("set");
    QList<QStringList> commands{{gsettings, set, schema, QStringLiteral("picture-options"), options[index(display)]}};
    for (const QString &key : pictureKeys)
        commands.append({gsettings, set, schema, key, picture});
    return runAll(commands);
}

Desktop::Outcome LinuxDesktop::plasma(const QString &bitmapPath, WallpaperDisplay display)
{
    // Plasma 5 and 6 offer tiling (3); a shell older than 5 gets centred (6).
    const bool hasTiling = m_session.plasmaVersion == 0 || m_session.plasmaVersion >= 5;
    // Indexed by display. Tiling gives 3 for version 6 or an unknown one, but 6 for version 4.
    const std::array<int, 3> fillModes{6, hasTiling ? 3 : 6, 0};
    // Plasma keeps a wallpaper for each desktop, so the script goes through them all. The plugin
    // and the config group are chosen before writeConfig, which writes into the current group.
    const QString script =
        QStringLiteral("var all = desktops();\n"
                       "for (var i = 0; i < all.length; i++) {\n"
                       "    var d = all[i];\n"
                       "    d.wallpaperPlugin = \"org.kde.image\";\n"
                       "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                       "    d.writeConfig(\"Image\", %1);\n"
                       "    d.writeConfig(\"FillMode\", %2);\n"
                       "}\n")
            .arg(scriptString(uriOf(bitmapPath)))
            .arg(fillModes[index(display)]);
    const CommandRunner::BusCall call{QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                      QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"),
                                      {script}};
    switch (m_runner.call(call, kTimeoutMs)) {
    case CommandRunner::BusResult::Answered: return Outcome::Applied;
    case CommandRunner::BusResult::Failed: return Outcome::Refused;
    case CommandRunner::BusResult::NoBus: break;
    }
    return Outcome::NoWay;
}

Desktop::Outcome LinuxDesktop::xfce(const QString &bitmapPath, WallpaperDisplay display)
{
    const QString tool = QStringLiteral("xfconf-query");
    const QStringList channel{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")};
    // Lists the channel's property names, one a line. The loop below keeps the picture settings,
    // which exist per monitor and workspace.
    const CommandRunner::Result listed = m_runner.run(tool, channel + QStringList{QStringLiteral("-l")}, kTimeoutMs);
    if (!listed.started)
        return Outcome::NoWay;
    QStringList images;
    const QString suffix = QStringLiteral("/last-image");
    for (const QByteArray &line : listed.output.split('\n')) {
        const QString property = QString::fromUtf8(line).trimmed();
        if (property.startsWith(QStringLiteral("/backdrop/")) && property.endsWith(suffix))
            images << property;
    }
    // With no picture property listed, the names are built from the monitors: HDMI-1 gives
    // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image".
    if (images.isEmpty()) {
        for (const QString &monitor : m_monitorNames())
            images << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(monitor);
    }
    // runAll would report an empty list as Applied although nothing was set.
    if (images.isEmpty())
        return Outcome::Refused;
    QList<QStringList> commands;
    for (const QString &image : images) {
        // Cuts off the 11 characters of "/last-image", so the style lands beside its picture under
        // the same workspace.
        const QString style = image.chopped(suffix.size()) + QStringLiteral("/image-style");
        // -n creates the property if it is not there yet, and for that xfconf-query needs the type
        // given by -t.
        commands.append(QStringList{tool} + channel
                        + QStringList{QStringLiteral("-p"), image, QStringLiteral("-n"), QStringLiteral("-t"),
                                      QStringLiteral("string"), QStringLiteral("-s"), bitmapPath});
        // Xfce counts its styles from 1, as 0 stands for no picture: stretch, at index 2, is
        // written as 3.
        commands.append(QStringList{tool} + channel
                        + QStringList{QStringLiteral("-p"), style, QStringLiteral("-n"), QStringLiteral("-t"),
                                      QStringLiteral("int"), QStringLiteral("-s"),
                                      QString::number(index(display) + 1)});
    }
    return runAll(commands);
}

// Runs each command (program first); a missing program means no way at all.
Desktop::Outcome LinuxDesktop::runAll(const QList<QStringList> &commands)
{
    // A command that fails does not stop the ones after it, so the other monitors or keys are
    // still set, but a single failure makes the whole outcome Refused. A program that does not
    // start ends the loop at once.
    bool refused = false;
    for (const QStringList &command : commands) {
        const CommandRunner::Result result = m_runner.run(command.first(), command.mid(1), kTimeoutMs);
        if (!result.started)
            return Outcome::NoWay;
        refused = refused || !result.ok();
    }
    return refused ? Outcome::Refused : Outcome::Applied;
}

} // namespace platform
