/*
 * Checks how a session description is turned into a desktop kind, and how that kind decides the
 * commands or the bus call that set a wallpaper. Rig joins the desktop under test to a fake
 * runner, which records each call and replies from prepared answers, so nothing on the machine
 * changes. The tests compare the recorded calls word for word, and also the outcome: Applied,
 * Refused when a call fails, and NoWay when the session offers nothing to call.
 */
#include "platform/LinuxDesktop.h"
#include "tests/fakes/FakeDesktop.h"

#include <gtest/gtest.h>

using platform::Desktop;
using platform::DesktopKind;
using platform::DesktopSession;
using platform::WallpaperDisplay;

namespace {

const QString kBitmap = QStringLiteral("/home/ann/.local/share/Alearo/Vantile-Wallpaper.bmp");
// The same path as a file URL. The host part is empty, hence the three slashes.
const QString kUri = QStringLiteral("file:///home/ann/.local/share/Alearo/Vantile-Wallpaper.bmp");

// The defaults describe an X11 session with a display and no Plasma version.
DesktopSession session(const char *desktop, const char *type = "x11", bool display = true, int plasma = 0)
{
    return {QString::fromUtf8(desktop), QString::fromUtf8(type), display, plasma};
}

QStringList words(const char *line)
{
    // Splits at each space, so an argument that may contain spaces has to be appended afterwards
    // with <<.
    return QString::fromUtf8(line).split(u' ');
}

struct Rig
{
    // The order of the members matters: desktop is built last, from the runner and from a function
    // that reads monitors, and is destroyed first. The function holds this Rig's address, so a Rig
    // must stay where it was built.
    fakes::FakeCommandRunner runner;
    QStringList monitors{QStringLiteral("HDMI-1"), QStringLiteral("eDP-1")};
    platform::LinuxDesktop desktop;
    explicit Rig(DesktopSession s)
        : desktop(std::move(s), runner, [this] { return monitors; })
    {
    }
};

} // namespace

TEST(Desktop, DetectsTheDesktopFromTheSessionsList)
{
    // The desktop name is a list separated by colons and is matched without regard to case. Budgie
    // wins over GNOME in either order. An unknown or empty name becomes BareX11 if the type is
    // x11, or if the type is empty and there is a display. An unknown name under wayland stays
    // None even with a display.
    const struct {
        DesktopSession session;
        DesktopKind kind;
    } cases[] = {
        {session("GNOME"), DesktopKind::Gnome},
        {session("ubuntu:GNOME", "wayland", false), DesktopKind::Gnome},
        {session("Budgie:GNOME"), DesktopKind::Budgie},
        {session("GNOME:Budgie"), DesktopKind::Budgie},
        {session("Unity:Unity7:ubuntu"), DesktopKind::Unity},
        {session("Pantheon"), DesktopKind::Pantheon},
        {session("X-Cinnamon"), DesktopKind::Cinnamon},
        {session("MATE"), DesktopKind::Mate},
        {session("KDE", "wayland", false, 6), DesktopKind::Kde},
        {session("XFCE"), DesktopKind::Xfce},
        {session("LXQt"), DesktopKind::Lxqt},
        {session("xfce"), DesktopKind::Xfce},
        {session("GNOME-Flashback:GNOME"), DesktopKind::Gnome},
        {session("i3"), DesktopKind::BareX11},
        {session("", "", true), DesktopKind::BareX11},
        {session("sway", "wayland", true), DesktopKind::None},
        {session("", "", false), DesktopKind::None},
        {session("::"), DesktopKind::BareX11},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::detectDesktop(c.session), c.kind) << c.session.currentDesktop.toStdString();
}

TEST(Desktop, GnomeFamilyCinnamonMateLxqtAndFehGetTheirExactCommands)
{
    // The commands are compared in order, with the display option before the picture. Centred,
    // Tiled and Stretched become centered, wallpaper and stretched for gsettings, but center, tile
    // and stretch for pcmanfm-qt, and feh calls the last one scale. The GNOME family and Cinnamon
    // take a URL and a second key for the dark style, while the others take the plain path.
    const struct {
        const char *desktop;
        WallpaperDisplay display;
        QList<QStringList> commands;
    } cases[] = {
        {"GNOME", WallpaperDisplay::Centred,
         {words("gsettings set org.gnome.desktop.background picture-options centered"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri,
          words("gsettings set org.gnome.desktop.background picture-uri-dark") << kUri}},
        {"Budgie:GNOME", WallpaperDisplay::Tiled,
         {words("gsettings set org.gnome.desktop.background picture-options wallpaper"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri,
          words("gsettings set org.gnome.desktop.background picture-uri-dark") << kUri}},
        {"Pantheon", WallpaperDisplay::Stretched,
         {words("gsettings set org.gnome.desktop.background picture-options stretched"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri,
          words("gsettings set org.gnome.desktop.background picture-uri-dark") << kUri}},
        {"X-Cinnamon", WallpaperDisplay::Stretched,
         {words("gsettings set org.cinnamon.desktop.background picture-options stretched"),
          words("gsettings set org.cinnamon.desktop.background picture-uri") << kUri,
          words("gsettings set org.cinnamon.desktop.background picture-uri-dark") << kUri}},
        {"MATE", WallpaperDisplay::Tiled,
         {words("gsettings set org.mate.background picture-options wallpaper"),
          words("gsettings set org.mate.background picture-filename") << kBitmap}},
        {"LXQt", WallpaperDisplay::Centred,
         {QStringList{QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + kBitmap,
                      QStringLiteral("--wallpaper-mode=center")}}},
        {"LXQt", WallpaperDisplay::Tiled,
         {QStringList{QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + kBitmap,
                      QStringLiteral("--wallpaper-mode=tile")}}},
        {"LXQt", WallpaperDisplay::Stretched,
         {QStringList{QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + kBitmap,
                      QStringLiteral("--wallpaper-mode=stretch")}}},
        {"i3", WallpaperDisplay::Centred, {words("feh --no-fehbg --bg-center") << kBitmap}},
        {"i3", WallpaperDisplay::Tiled, {words("feh --no-fehbg --bg-tile") << kBitmap}},
        {"i3", WallpaperDisplay::Stretched, {words("feh --no-fehbg --bg-scale") << kBitmap}},
    };
    for (const auto &c : cases) {
        // A fresh Rig for each case, so that the record holds only this case's commands.
        Rig s(session(c.desktop));
        EXPECT_EQ(s.desktop.applyWallpaper(kBitmap, c.display), Desktop::Outcome::Applied);
        EXPECT_EQ(s.runner.commands, c.commands) << c.desktop << int(c.display);
        // Only the feh session is expected to answer false. The QByteArray makes this a comparison
        // of text and not of pointers.
        EXPECT_EQ(s.desktop.ignoresUnchangedSetting(), QByteArray(c.desktop) != "i3") << c.desktop;
    }
}

TEST(Desktop, APathIsOneArgumentAndAUriIsEncoded)
{
    // Spaces, quotes and a semicolon would split or end a command line if the path ever went
    // through a shell.
    const QString odd = QStringLiteral("/home/a b/it's; rm -rf ~/\"x\".bmp");
    Rig gnome(session("GNOME"));
    gnome.desktop.applyWallpaper(odd, WallpaperDisplay::Centred);
    // Command 0 sets the display option and command 1 the picture. In the URL the spaces become
    // %20 and the double quotes %22, while the apostrophe, semicolon and tilde stay.
    EXPECT_EQ(gnome.runner.commands[1].last(), QStringLiteral("file:///home/a%20b/it's;%20rm%20-rf%20~/%22x%22.bmp"));
    Rig feh(session("i3"));
    feh.desktop.applyWallpaper(odd, WallpaperDisplay::Centred);
    // The path is the last argument exactly as given, with no quoting added.
    EXPECT_EQ(feh.runner.commands[0].last(), odd);
}

TEST(Desktop, PlasmaGetsOneScriptForEveryDesktopOverTheBus)
{
    // Centred is 6, Stretched is 0 and Tiled is 3, except on Plasma 4, where Tiled falls back to
    // the centred 6. The closing bracket in each pattern pins the whole number, so 6 cannot match
    // the start of a longer one.
    const struct {
        WallpaperDisplay display;
        int plasma;
        const char *fillMode;
    } cases[] = {
        {WallpaperDisplay::Centred, 5, "\"FillMode\", 6)"},
        {WallpaperDisplay::Tiled, 5, "\"FillMode\", 3)"},
        {WallpaperDisplay::Tiled, 6, "\"FillMode\", 3)"},
        {WallpaperDisplay::Tiled, 4, "\"FillMode\", 6)"},
        {WallpaperDisplay::Stretched, 6, "\"FillMode\", 0)"},
    };
    for (const auto &c : cases) {
        Rig s(session("KDE", "wayland", false, c.plasma));
        // The name contains a double quote and a backslash. Both are percent-encoded in the URL,
        // so neither can end or escape the string inside the script.
        EXPECT_EQ(s.desktop.applyWallpaper(QStringLiteral("/d/q\"uote\\.bmp"), c.display), Desktop::Outcome::Applied);
        ASSERT_EQ(s.runner.busCalls.size(), 1);
        const auto &call = s.runner.busCalls[0];
        // The outer brackets keep the preprocessor from splitting the braced list at its commas.
        EXPECT_EQ((QStringList{call.service, call.path, call.interface, call.method}),
                  words("org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell evaluateScript"));
        ASSERT_EQ(call.arguments.size(), 1);
        const QString script = call.arguments[0];
        EXPECT_TRUE(script.contains(QStringLiteral("desktops()")));
        EXPECT_TRUE(script.contains(QStringLiteral("d.wallpaperPlugin = \"org.kde.image\"")));
        EXPECT_TRUE(script.contains(QStringLiteral("d.writeConfig(\"Image\", \"file:///d/q%22uote%5C.bmp\")")))
            << script.toStdString();
        EXPECT_TRUE(script.contains(QString::fromUtf8(c.fillMode))) << script.toStdString();
        // Plasma is reached over the bus alone, so no command may be recorded.
        EXPECT_TRUE(s.runner.commands.isEmpty());
    }
    Rig refused(session("KDE"));
    // A bus that answers with a failure is a refusal, while having no bus at all means there is no
    // way to set the wallpaper.
    refused.runner.busAnswer = fakes::FakeCommandRunner::BusResult::Failed;
    EXPECT_EQ(refused.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred), Desktop::Outcome::Refused);
    refused.runner.busAnswer = fakes::FakeCommandRunner::BusResult::NoBus;
    EXPECT_EQ(refused.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred), Desktop::Outcome::NoWay);
}

TEST(Desktop, XfceSetsEveryLastImageOrCreatesThemForTheMonitors)
{
    Rig s(session("XFCE"));
    // Answers the first command, which lists the properties. Only the two last-image entries under
    // /backdrop count; the colour style and the desktop-icons entry must be left alone.
    s.runner.answers.push_back({true, false, 0,
                                "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
                                "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                                "/backdrop/screen0/monitorHDMI-1/workspace1/last-image\n"
                                "/desktop-icons/last-image\n"});
    EXPECT_EQ(s.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Stretched), Desktop::Outcome::Applied);
    const QString ws0 = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/");
    const QString ws1 = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/");
    const QStringList query = words("xfconf-query -c xfce4-desktop");
    // The listing comes first, then an image and a style for each workspace found. The + operators
    // bind tighter than <<, so the bitmap is appended as the final argument. With -n and -t a
    // property that does not exist yet is created with that type.
    QList<QStringList> expected{
        query + QStringList{QStringLiteral("-l")},
        query + QStringList{QStringLiteral("-p"), ws0 + QStringLiteral("last-image")} + words("-n -t string -s") << kBitmap,
        query + QStringList{QStringLiteral("-p"), ws0 + QStringLiteral("image-style")} + words("-n -t int -s 3"),
        query + QStringList{QStringLiteral("-p"), ws1 + QStringLiteral("last-image")} + words("-n -t string -s") << kBitmap,
        query + QStringList{QStringLiteral("-p"), ws1 + QStringLiteral("image-style")} + words("-n -t int -s 3"),
    };
    EXPECT_EQ(s.runner.commands, expected);

    // No answer is prepared, so the listing names no property and the paths are built from the
    // monitor names, for workspace 0 only. One listing plus two commands for each of two monitors
    // makes five.
    Rig fresh(session("XFCE"));
    EXPECT_EQ(fresh.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred), Desktop::Outcome::Applied);
    ASSERT_EQ(fresh.runner.commands.size(), 5);
    // Index 4 is the property path, after the program, -c, the channel and -p.
    EXPECT_EQ(fresh.runner.commands[1][4], QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"));
    EXPECT_EQ(fresh.runner.commands[2].mid(4),
              QStringList{QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/image-style")} + words("-n -t int -s 1"));
    EXPECT_EQ(fresh.runner.commands[3][4], QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace0/last-image"));
    EXPECT_EQ(fresh.runner.commands[4].last(), QStringLiteral("1"));

    Rig tiled(session("XFCE"));
    tiled.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Tiled);
    // Command 2 sets the style of the first monitor. The styles are thus 1 for Centred, 2 for
    // Tiled and 3 for Stretched.
    EXPECT_EQ(tiled.runner.commands[2].last(), QStringLiteral("2"));
}

TEST(Desktop, RefusalsAndSessionsWithNoWay)
{
    Rig refused(session("GNOME"));
    // The second of three commands fails. The third still runs, and its success must not hide the
    // earlier failure.
    refused.runner.answers = {{true, false, 0, {}}, {true, false, 1, {}}, {true, false, 0, {}}};
    EXPECT_EQ(refused.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred), Desktop::Outcome::Refused);
    EXPECT_EQ(refused.runner.commands.size(), 3);

    Rig hung(session("MATE"));
    // A command that hangs counts as a refusal, just like one that ends with an error code.
    hung.runner.answers = {{true, true, -1, {}}};
    EXPECT_EQ(hung.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred), Desktop::Outcome::Refused);

    const struct {
        const char *desktop;
        const char *type;
        bool display;
        // The tool that the fake runner reports as not installed. The sway entry leaves it empty,
        // because its session already has no known desktop.
        const char *missing;
    } noWay[] = {
        {"GNOME", "wayland", false, "gsettings"},
        {"XFCE", "x11", true, "xfconf-query"},
        {"LXQt", "x11", true, "pcmanfm-qt"},
        {"i3", "x11", true, "feh"},
        {"sway", "wayland", true, ""},
    };
    for (const auto &c : noWay) {
        Rig s(session(c.desktop, c.type, c.display));
        s.runner.missing << QString::fromUtf8(c.missing);
        EXPECT_EQ(s.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred), Desktop::Outcome::NoWay) << c.desktop;
        // The outcome NoWay goes with an empty record, so no half of a setting has been applied.
        EXPECT_TRUE(s.runner.commands.isEmpty()) << c.desktop;
    }
}
