/*
 * Checks how a wallpaper is set on each kind of Linux desktop without touching the one the tests
 * run on. A session description picks the desktop kind, applyWallpaper turns that into commands or
 * a bus call, and a fake runner records them and plays back queued answers. The tests then compare
 * the recorded calls, the outcome and the reason given. Answers are used in the order they are
 * queued, so an answer about the schema has to stand before those for the changes.
 */
#include "platform/LinuxDesktop.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/support/Fixtures.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::CommandRunner;
using platform::Desktop;
using platform::DesktopKind;
using platform::DesktopSession;
using platform::WallpaperDisplay;

namespace {

const QString kBitmap = QStringLiteral("/home/ann/.local/share/Alearo/Vantile-Wallpaper.bmp");
// The same file as kBitmap in the form the picture-uri keys take; MATE and feh are given the plain
// path.
const QString kUri = QStringLiteral("file:///home/ann/.local/share/Alearo/Vantile-Wallpaper.bmp");

// What `gsettings list-keys` prints for each schema in Debian 12, and for
// GNOME before 42, which had no picture for the dark style.
const QByteArray kGnome43Keys = "color-shading-type\npicture-opacity\npicture-options\npicture-uri\n"
                                "picture-uri-dark\nprimary-color\nsecondary-color\nshow-desktop-icons\n";
// Lacks picture-uri-dark, so a desktop with these keys must get one command fewer.
const QByteArray kGnome41Keys = "color-shading-type\npicture-opacity\npicture-options\npicture-uri\n"
                                "primary-color\nsecondary-color\nshow-desktop-icons\n";
const QByteArray kCinnamonKeys = "color-shading-type\npicture-opacity\npicture-options\npicture-uri\n"
                                 "primary-color\nsecondary-color\n";
// MATE names its picture key picture-filename, and its value is a path and not a URI.
const QByteArray kMateKeys = "background-fade\ncolor-shading-type\ndraw-background\npicture-filename\n"
                             "picture-opacity\npicture-options\nprimary-color\nsecondary-color\nshow-desktop-icons\n";

// The defaults describe an X11 session with a display and no Plasma version. The last field stays
// empty here; Rig fills in the configuration folder.
DesktopSession session(const char *desktop, const char *type = "x11", bool display = true, int plasma = 0)
{
    return {QString::fromUtf8(desktop), QString::fromUtf8(type), display, plasma, {}};
}

// Splits at each space, so an argument that may hold a space, such as a path, has to be appended
// to the result with <<.
QStringList words(const char *line)
{
    return QString::fromUtf8(line).split(u' ');
}

// A command that ended by itself, with any exit code. The second flag, false here, marks one that
// gave no answer in time.
CommandRunner::Result ran(int exitCode, const QByteArray &output = {}, const QByteArray &errors = {})
{
    return {true, false, exitCode, output, errors};
}

// One desktop object wired to a fake runner, a temporary configuration folder and two invented
// monitors. A test queues answers or sets a side effect, calls the desktop and then reads what the
// runner recorded.
struct Rig
{
    QTemporaryDir config;
    fakes::FakeCommandRunner runner;
    QStringList monitors{QStringLiteral("HDMI-1"), QStringLiteral("eDP-1")};
    // Declared after the folder, the runner and the monitors, because members are built in that
    // order and this one is given the first two while it is being built.
    platform::LinuxDesktop desktop;
    explicit Rig(DesktopSession s, const QByteArray &schemaKeys = {})
        : desktop(withConfig(std::move(s)), runner, [this] { return monitors; })
    {
        // The gsettings desktops ask for their schema's keys first, so this answer goes to the
        // front of the queue; answers a test adds later fall to the commands that follow.
        if (!schemaKeys.isEmpty())
            runner.answers.push_back(ran(0, schemaKeys));
    }
    // Runs while the desktop member is being built, so it may use only members declared before it,
    // as config is.
    DesktopSession withConfig(DesktopSession s)
    {
        s.configFolder = config.path();
        return s;
    }
    QString lxqtSettings() const { return config.path() + QStringLiteral("/pcmanfm-qt/lxqt/settings.conf"); }
    // A running pcmanfm-qt desktop: it saves each wallpaper it is handed, as
    // Qt's own settings writer writes it.
    void runPcmanfmDesktop()
    {
        // The runner calls this with each command, standing in for the desktop process that would
        // react to it.
        runner.sideEffect = [this](const QStringList &command) {
            const QString option = QStringLiteral("--set-wallpaper=");
            // Other commands pass without effect, so the tests can also set this up for a desktop
            // that uses feh.
            if (command.size() < 2 || !command[1].startsWith(option))
                return;
            // QSettings writes its file when it is destroyed at the end of this lambda, so the
            // file is complete before the desktop looks at it.
            QSettings settings(lxqtSettings(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Desktop/Wallpaper"), command[1].mid(option.size()));
        };
    }
};

} // namespace

TEST(Desktop, DetectsTheDesktopFromTheSessionsList)
{
    // The list is split at colons. Unknown entries such as "ubuntu" are passed over, case does not
    // matter, and Budgie wins over GNOME in either order. With no known name, an X11 session with
    // a display counts as bare X11; sway on Wayland gets None even though a display is there. "::"
    // holds only empty names and is treated like an unknown one.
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

TEST(Desktop, GsettingsDesktopsWriteOnlyTheKeysTheirSchemaHolds)
{
    // Each row gives the session, the keys its schema reports, the display mode and the exact
    // commands expected. The mode is set before the picture, and picture-uri-dark follows only
    // where the keys contain it.
    const struct {
        const char *desktop;
        QByteArray keys;
        WallpaperDisplay display;
        QList<QStringList> commands;
    } cases[] = {
        {"GNOME", kGnome43Keys, WallpaperDisplay::Centred,
         {words("gsettings set org.gnome.desktop.background picture-options centered"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri,
          words("gsettings set org.gnome.desktop.background picture-uri-dark") << kUri}},
        {"GNOME", kGnome41Keys, WallpaperDisplay::Centred,
         {words("gsettings set org.gnome.desktop.background picture-options centered"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri}},
        {"Budgie:GNOME", kGnome43Keys, WallpaperDisplay::Tiled,
         {words("gsettings set org.gnome.desktop.background picture-options wallpaper"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri,
          words("gsettings set org.gnome.desktop.background picture-uri-dark") << kUri}},
        {"Pantheon", kGnome43Keys, WallpaperDisplay::Stretched,
         {words("gsettings set org.gnome.desktop.background picture-options stretched"),
          words("gsettings set org.gnome.desktop.background picture-uri") << kUri,
          words("gsettings set org.gnome.desktop.background picture-uri-dark") << kUri}},
        {"X-Cinnamon", kCinnamonKeys, WallpaperDisplay::Stretched,
         {words("gsettings set org.cinnamon.desktop.background picture-options stretched"),
          words("gsettings set org.cinnamon.desktop.background picture-uri") << kUri}},
        {"MATE", kMateKeys, WallpaperDisplay::Tiled,
         {words("gsettings set org.mate.background picture-options wallpaper"),
          words("gsettings set org.mate.background picture-filename") << kBitmap}},
    };
    for (const auto &c : cases) {
        Rig s(session(c.desktop), c.keys);
        // The third word of a set command is the schema, which the list-keys query must name too.
        const QString schema = c.commands[0][2];
        // The second round repeats the same change on the same object, to show that the key list
        // is remembered while the settings are still written again.
        for (int round = 0; round < 2; ++round) {
            s.runner.commands.clear();
            const Desktop::Result result = s.desktop.applyWallpaper(kBitmap, c.display);
            EXPECT_EQ(result.outcome, Desktop::Outcome::Applied) << c.desktop << qPrintable(result.reason);
            // The schema is asked about once a run, before the first change.
            QList<QStringList> expected = c.commands;
            if (round == 0)
                expected.prepend({QStringLiteral("gsettings"), QStringLiteral("list-keys"), schema});
            EXPECT_EQ(s.runner.commands, expected) << c.desktop << " round " << round;
        }
        EXPECT_TRUE(s.desktop.ignoresUnchangedSetting()) << c.desktop;
    }
}

TEST(Desktop, LxqtAndFehGetTheirExactCommands)
{
    // For LXQt the path is joined to its option with an equals sign in one argument; for feh it is
    // an argument of its own at the end.
    const struct {
        const char *desktop;
        WallpaperDisplay display;
        QStringList command;
    } cases[] = {
        {"LXQt", WallpaperDisplay::Centred,
         {QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + kBitmap,
          QStringLiteral("--wallpaper-mode=center")}},
        {"LXQt", WallpaperDisplay::Tiled,
         {QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + kBitmap,
          QStringLiteral("--wallpaper-mode=tile")}},
        {"LXQt", WallpaperDisplay::Stretched,
         {QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + kBitmap,
          QStringLiteral("--wallpaper-mode=stretch")}},
        {"i3", WallpaperDisplay::Centred, words("feh --no-fehbg --bg-center") << kBitmap},
        {"i3", WallpaperDisplay::Tiled, words("feh --no-fehbg --bg-tile") << kBitmap},
        {"i3", WallpaperDisplay::Stretched, words("feh --no-fehbg --bg-scale") << kBitmap},
    };
    for (const auto &c : cases) {
        Rig s(session(c.desktop));
        // Without this the LXQt cases would be refused, since nothing would store the wallpaper.
        // For feh it does nothing.
        s.runPcmanfmDesktop();
        const Desktop::Result result = s.desktop.applyWallpaper(kBitmap, c.display);
        EXPECT_EQ(result.outcome, Desktop::Outcome::Applied) << c.desktop << qPrintable(result.reason);
        EXPECT_EQ(s.runner.commands, QList<QStringList>{c.command}) << c.desktop << int(c.display);
        // Expected of LXQt and not of feh.
        EXPECT_EQ(s.desktop.ignoresUnchangedSetting(), QByteArray(c.desktop) != "i3") << c.desktop;
    }
}

TEST(Desktop, LxqtCountsAWallpaperOnlyWhenADesktopInstanceStoresIt)
{
    // Every character QSettings quotes or escapes, and one outside Latin-1.
    const QString odd = QStringLiteral("/home/a b/it's; \"x\", y=z \\ \u00e9t\u00e9 \u65e5 \U0001F642/@Vantile.bmp");

    // No side effect is set: the command itself succeeds, but no settings file ever names the
    // picture, so the result is Refused.
    Rig none(session("LXQt"));
    const Desktop::Result nobody = none.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred);
    EXPECT_EQ(nobody.outcome, Desktop::Outcome::Refused);
    EXPECT_TRUE(nobody.reason.contains(QStringLiteral("pcmanfm-qt --desktop"))) << qPrintable(nobody.reason);
    // The command was still sent; the refusal comes from looking at the settings afterwards.
    EXPECT_EQ(none.runner.commands.size(), 1);

    Rig desktop(session("LXQt"));
    desktop.runPcmanfmDesktop();
    EXPECT_EQ(desktop.desktop.applyWallpaper(odd, WallpaperDisplay::Stretched).outcome, Desktop::Outcome::Applied);
    // The same name again: the desktop keeps the picture it has shown.
    EXPECT_EQ(desktop.desktop.applyWallpaper(odd, WallpaperDisplay::Stretched).outcome, Desktop::Outcome::Refused);
    // A profile that named the picture before, with no desktop running now.
    desktop.runner.sideEffect = nullptr;
    // The settings file still names the picture from the first call, so finding the name there is
    // not enough for Applied.
    EXPECT_EQ(desktop.desktop.applyWallpaper(odd, WallpaperDisplay::Stretched).outcome, Desktop::Outcome::Refused);

    // Qt 5, as Debian's pcmanfm-qt is built, writes non-ASCII as \x escapes.
    const struct {
        // The raw file contents, to be decoded into path. In the first, \xe9 stops before t, which
        // is no hexadecimal digit, \x31 is the digit 1, escaped because it would otherwise read as
        // part of the escape before it, and \xd83d\xde42 is a surrogate pair that makes one
        // character. Further on, @@ stands for one @, and text after an unquoted semicolon is a
        // comment. The last two have the right value in the wrong section or under a longer key.
        const char *text;
        QString path;
        Desktop::Outcome outcome;
    } files[] = {
        {"[Desktop]\nWallpaper=\"/home/a b/\\xe9t\\xe9;\\x65e5\\x31\\xd83d\\xde42.bmp\"\n",
         QStringLiteral("/home/a b/\u00e9t\u00e9;\u65e51\U0001F642.bmp"), Desktop::Outcome::Applied},
        {"[Desktop]\nWallpaper=/home/a b/\\xe9t\\xe9.bmp\n", QStringLiteral("/home/a b/\u00e9t\u00e9.bmp"),
         Desktop::Outcome::Applied},
        {"[Desktop]\r\nWallpaper=@@home/x.bmp\r\n", QStringLiteral("@home/x.bmp"), Desktop::Outcome::Applied},
        {"[Desktop]\nWallpaper=/home/a/x.bmp ; a comment\n", QStringLiteral("/home/a/x.bmp"),
         Desktop::Outcome::Applied},
        {"[System]\nWallpaper=/home/a/x.bmp\n", QStringLiteral("/home/a/x.bmp"), Desktop::Outcome::Refused},
        {"[Desktop]\nWallpaperDirectory=/home/a/x.bmp\n", QStringLiteral("/home/a/x.bmp"),
         Desktop::Outcome::Refused},
    };
    for (const auto &f : files) {
        Rig s(session("LXQt"));
        // Written while the command runs and not before it, so that the name is new to the file
        // when the desktop checks it.
        s.runner.sideEffect = [&](const QStringList &) { fixtures::writeFile(s.lxqtSettings(), f.text); };
        EXPECT_EQ(s.desktop.applyWallpaper(f.path, WallpaperDisplay::Centred).outcome, f.outcome) << f.text;
    }

    // A pipe in place of the settings file is not waited on.
    Rig pipe(session("LXQt"));
    // mkfifo does not create folders, so the one above the settings file has to exist.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pipe.lxqtSettings()).path()));
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a plain read would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe.lxqtSettings()).constData(), 0600), 0);
    EXPECT_EQ(pipe.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred).outcome, Desktop::Outcome::Refused);
}

TEST(Desktop, APathIsOneArgumentAndAUriIsEncoded)
{
    // Holds spaces, both kinds of quote, a semicolon and a tilde, which a shell would split or
    // interpret.
    const QString odd = QStringLiteral("/home/a b/it's; rm -rf ~/\"x\".bmp");
    Rig gnome(session("GNOME"), kGnome43Keys);
    gnome.desktop.applyWallpaper(odd, WallpaperDisplay::Centred);
    // Command 0 lists the keys and 1 sets the mode, so 2 is picture-uri. Spaces become %20 and
    // double quotes %22, while the apostrophe, semicolon and tilde stay as they are.
    EXPECT_EQ(gnome.runner.commands[2].last(), QStringLiteral("file:///home/a%20b/it's;%20rm%20-rf%20~/%22x%22.bmp"));
    Rig feh(session("i3"));
    feh.desktop.applyWallpaper(odd, WallpaperDisplay::Centred);
    // The path arrives unchanged as a single argument, with no quoting added.
    EXPECT_EQ(feh.runner.commands[0].last(), odd);
}

TEST(Desktop, PlasmaGetsOneScriptForEveryDesktopOverTheBus)
{
    // The fill mode depends on the Plasma version as well as on the display: tiled is 3 for
    // versions 5 and 6 but 6 for version 4. The closing bracket in the expected text keeps a
    // longer number from matching.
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
        EXPECT_EQ(s.desktop.applyWallpaper(QStringLiteral("/d/q\"uote\\.bmp"), c.display).outcome,
                  Desktop::Outcome::Applied);
        // One call covers all desktops, since the script itself loops over them; no command is run
        // besides it.
        ASSERT_EQ(s.runner.busCalls.size(), 1);
        const auto &call = s.runner.busCalls[0];
        EXPECT_EQ((QStringList{call.service, call.path, call.interface, call.method}),
                  words("org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell evaluateScript"));
        ASSERT_EQ(call.arguments.size(), 1);
        const QString script = call.arguments[0];
        EXPECT_TRUE(script.contains(QStringLiteral("desktops()")));
        EXPECT_TRUE(script.contains(QStringLiteral("d.wallpaperPlugin = \"org.kde.image\"")));
        // The double quote and the backslash in the path become %22 and %5C, so neither can end or
        // escape the string inside the script.
        EXPECT_TRUE(script.contains(QStringLiteral("d.writeConfig(\"Image\", \"file:///d/q%22uote%5C.bmp\")")))
            << script.toStdString();
        EXPECT_TRUE(script.contains(QString::fromUtf8(c.fillMode))) << script.toStdString();
        EXPECT_TRUE(s.runner.commands.isEmpty());
    }

    using Bus = CommandRunner::BusResult;
    // Two different bus errors both mean that plasmashell is not running. For other errors the
    // reason quotes the message, or the error's name when the message is empty. Having no bus at
    // all gives NoWay with an empty reason, not a refusal.
    const struct {
        CommandRunner::BusReply reply;
        Desktop::Outcome outcome;
        const char *reason;
    } replies[] = {
        {{Bus::Failed, QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
          QStringLiteral("The name org.kde.plasmashell was not provided by any .service files")},
         Desktop::Outcome::Refused, "plasmashell is not running on the session bus"},
        {{Bus::Failed, QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"), {}}, Desktop::Outcome::Refused,
         "plasmashell is not running on the session bus"},
        {{Bus::Failed, QStringLiteral("org.kde.plasmashell.Error"), QStringLiteral("Widgets are locked")},
         Desktop::Outcome::Refused, "plasmashell answered: Widgets are locked"},
        {{Bus::Failed, QStringLiteral("org.freedesktop.DBus.Error.NoReply"), {}}, Desktop::Outcome::Refused,
         "plasmashell answered: org.freedesktop.DBus.Error.NoReply"},
        {{Bus::NoBus, {}, {}}, Desktop::Outcome::NoWay, ""},
    };
    for (const auto &r : replies) {
        Rig s(session("KDE"));
        s.runner.busAnswer = r.reply;
        const Desktop::Result result = s.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred);
        EXPECT_EQ(result.outcome, r.outcome) << r.reason;
        EXPECT_EQ(result.reason, QString::fromUtf8(r.reason));
    }
}

TEST(Desktop, XfceSetsEveryLastImageOrCreatesThemForTheMonitors)
{
    Rig s(session("XFCE"));
    // Only the two last-image entries under /backdrop may be used; color-style and the last-image
    // under /desktop-icons must be passed over.
    s.runner.answers.push_back(ran(0,
                                   "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
                                   "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                                   "/backdrop/screen0/monitorHDMI-1/workspace1/last-image\n"
                                   "/desktop-icons/last-image\n"));
    EXPECT_EQ(s.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Stretched).outcome, Desktop::Outcome::Applied);
    const QString ws0 = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/");
    const QString ws1 = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/");
    const QStringList query = words("xfconf-query -c xfce4-desktop");
    // After the listing, each workspace gets its picture and then the image-style beside it. The
    // style is set although the listing did not name it, which is why -n and a type go along.
    QList<QStringList> expected{
        query + QStringList{QStringLiteral("-l")},
        query + QStringList{QStringLiteral("-p"), ws0 + QStringLiteral("last-image")} + words("-n -t string -s") << kBitmap,
        query + QStringList{QStringLiteral("-p"), ws0 + QStringLiteral("image-style")} + words("-n -t int -s 3"),
        query + QStringList{QStringLiteral("-p"), ws1 + QStringLiteral("last-image")} + words("-n -t string -s") << kBitmap,
        query + QStringList{QStringLiteral("-p"), ws1 + QStringLiteral("image-style")} + words("-n -t int -s 3"),
    };
    EXPECT_EQ(s.runner.commands, expected);

    // No answer is queued, so the listing names no property and the paths are made from the rig's
    // monitors.
    Rig fresh(session("XFCE"));
    EXPECT_EQ(fresh.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred).outcome, Desktop::Outcome::Applied);
    // One listing and two commands for each of the two monitors: 1 + 2 * 2 = 5.
    ASSERT_EQ(fresh.runner.commands.size(), 5);
    // Word 4 is the property path, after xfconf-query, -c, the channel and -p.
    EXPECT_EQ(fresh.runner.commands[1][4], QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"));
    EXPECT_EQ(fresh.runner.commands[2].mid(4),
              QStringList{QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/image-style")} + words("-n -t int -s 1"));
    EXPECT_EQ(fresh.runner.commands[3][4], QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace0/last-image"));
    EXPECT_EQ(fresh.runner.commands[4].last(), QStringLiteral("1"));

    Rig tiled(session("XFCE"));
    tiled.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Tiled);
    // The three modes are told apart by image-style: 1 centred, 2 tiled, 3 stretched.
    EXPECT_EQ(tiled.runner.commands[2].last(), QStringLiteral("2"));
}

TEST(Desktop, ARefusalSaysWhatFailed)
{
    // Arrives with exit code 0, so the error text alone shows that nothing was stored. The
    // expected reason drops the process number and the time, and starts at "failed to commit".
    const QByteArray dconfLost = "\n(process:16870): dconf-WARNING **: 02:09:42.801: failed to commit changes to "
                                 "dconf: Could not connect: No such file or directory\n";
    // Where keys is empty the rig queues nothing, so the first answer goes to the schema query
    // itself and a failure there stops everything after one command. With keys given, the query
    // succeeds and the answers go to the changes: GNOME then runs 1 + 3 = 4 commands and MATE 1 +
    // 2 = 3, even when the first change fails or times out. A schema without picture-options is
    // refused before anything is set. Exit code -1 is told as a crash, other codes by number.
    const struct {
        const char *desktop;
        QByteArray keys;
        std::deque<CommandRunner::Result> answers;
        int commands;
        const char *reason;
    } cases[] = {
        // The first failure is told; the commands after it still run.
        {"GNOME", kGnome43Keys,
         {ran(0), ran(1, {}, "No such key \xe2\x80\x9cpicture-uri\xe2\x80\x9d\n"), ran(1, {}, "other")}, 4,
         "gsettings answered: No such key \u201cpicture-uri\u201d"},
        {"MATE", kMateKeys, {{true, true, -1, {}, {}}}, 3, "gsettings gave no answer within 10 seconds"},
        {"MATE", kMateKeys, {ran(0, {}, dconfLost)}, 3,
         "gsettings kept nothing: failed to commit changes to dconf: Could not connect: No such file or directory"},
        {"X-Cinnamon", {}, {ran(1, {}, "No such schema \xe2\x80\x9corg.cinnamon.desktop.background\xe2\x80\x9d\n")},
         1, "gsettings answered: No such schema \u201corg.cinnamon.desktop.background\u201d"},
        {"MATE", {}, {ran(0, "picture-filename\n")}, 1,
         "its settings org.mate.background have no key picture-options"},
        {"XFCE", {}, {ran(1, {}, "Failed to init libxfconf: Could not connect: No such file or directory.\n")}, 1,
         "xfconf-query answered: Failed to init libxfconf: Could not connect: No such file or directory."},
        {"i3", {}, {ran(2)}, 1, "feh ended with exit code 2"},
        {"i3", {}, {ran(-1)}, 1, "feh crashed"},
    };
    for (const auto &c : cases) {
        Rig s(session(c.desktop), c.keys);
        // Added behind the schema answer that the rig may have queued already.
        s.runner.answers.insert(s.runner.answers.end(), c.answers.begin(), c.answers.end());
        const Desktop::Result result = s.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred);
        EXPECT_EQ(result.outcome, Desktop::Outcome::Refused) << c.reason;
        EXPECT_EQ(result.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(s.runner.commands.size(), c.commands) << c.reason;
    }

    // A schema that could not be asked about is asked again at the next change.
    Rig missing(session("X-Cinnamon"));
    // The first answer fails the schema query of the first change; the second serves the query the
    // next change makes.
    missing.runner.answers = {ran(1, {}, "No such schema"), ran(0, kCinnamonKeys)};
    missing.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred);
    EXPECT_EQ(missing.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred).outcome, Desktop::Outcome::Applied);
    // One failed query, then a second query and the two changes. Had the failure been remembered,
    // the second call would not have been applied.
    EXPECT_EQ(missing.runner.commands.size(), 4);

    // A long error text is cut.
    Rig chatty(session("i3"));
    // 5000 characters of error output must come back as a reason of fewer than 400, with the words
    // around it included.
    chatty.runner.answers = {ran(1, {}, QByteArray(5000, 'e'))};
    EXPECT_LT(chatty.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred).reason.size(), 400);
}

TEST(Desktop, SessionsWithNoWay)
{
    // Each session but the last lacks the one program its desktop needs. Sway on Wayland has no
    // way in any case, even with an X display at hand.
    const struct {
        const char *desktop;
        const char *type;
        bool display;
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
        // The fake reports the programs in this list as not installed.
        s.runner.missing << QString::fromUtf8(c.missing);
        EXPECT_EQ(s.desktop.applyWallpaper(kBitmap, WallpaperDisplay::Centred).outcome, Desktop::Outcome::NoWay)
            << c.desktop;
        // The desktop finds this out before it runs anything, so the outcome is NoWay and not
        // Refused, which stands for an attempt that failed.
        EXPECT_TRUE(s.runner.commands.isEmpty()) << c.desktop;
    }
}
