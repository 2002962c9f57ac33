/*
 * Sets the wallpaper on Linux by the means the running desktop offers: a command-line tool, a
 * script sent to plasmashell over the session bus, or feh on plain X11. The environment is read
 * into a DesktopSession, detectDesktop() turns that into one kind, and applyWallpaper() picks its
 * branch by the kind kept at construction. The branches build argument lists or a script and pass
 * them to the CommandRunner with kTimeoutMs as the limit. A result is Applied, Refused with a
 * reason in words, or NoWay when the tool or the bus is not there.
 */
#include "platform/LinuxDesktop.h"

#include "platform/LineBreaks.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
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
    // A JSON document holds an array or object at its top, so the text is wrapped in an array and
    // the two brackets are cut off again: ["a\"b"] gives "a\"b", quotes included.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The value is used as a position in three-entry tables ordered centre, tile, stretch. A reordered
// or added enumerator needs each of those tables, and the Xfce numbers, changed with it.
int index(WallpaperDisplay display)
{
    return static_cast<int>(display);
}

Desktop::Result refused(QString reason)
{
    return {Desktop::Outcome::Refused, std::move(reason)};
}

// A tool's error text for a message: GLib's "(gsettings:12): dconf-WARNING **:
// 10:00:00.000: " before each line goes, the lines join, and a long text is cut.
QString errorText(const QByteArray &errors)
{
    static const QRegularExpression glibPrefix(QStringLiteral(R"(^\([^)]*\): [\w-]+(?: \*\*)?: [\d:.]+: )"));
    QStringList lines;
    for (QString line : QString::fromLocal8Bit(errors).split(u'\n')) {
        // The prefix goes before the trimming, so a line that held nothing but a prefix turns
        // empty and is dropped.
        line = line.remove(glibPrefix).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    // Counted in UTF-16 units and without the ellipsis, so a cut text is 301 long.
    constexpr qsizetype kMaxChars = 300;
    QString text = lines.join(u' ');
    if (text.size() > kMaxChars)
        text = text.left(kMaxChars) + QStringLiteral("…");
    return text;
}

// The most telling cause is tried first: the time-out, then the tool's own words, then a negative
// exit code, which stands for a crash, and last the plain code.
QString failureOf(const QString &program, const CommandRunner::Result &result)
{
    if (result.timedOut)
        return QStringLiteral("%1 gave no answer within %2 seconds").arg(program).arg(LinuxDesktop::kTimeoutMs / 1000);
    const QString text = errorText(result.errors);
    if (!text.isEmpty())
        return QStringLiteral("%1 answered: %2").arg(program, text);
    if (result.exitCode < 0)
        return QStringLiteral("%1 crashed").arg(program);
    return QStringLiteral("%1 ended with exit code %2").arg(program).arg(result.exitCode);
}

// A string as QSettings writes it into an INI file: quoted where it holds a
// separator, C escapes and \x with a UTF-16 unit in hex (Qt 5 writes every
// non-ASCII character so, Qt 6 writes UTF-8), a leading "@" doubled.
QString settingsString(QStringView raw)
{
    QString text;
    bool quoted = false;
    // Gives -1 for a character that is no hex digit, which is what ends the \x loop below.
    const auto hexValue = [](QChar c) { return QStringLiteral("0123456789abcdef").indexOf(c.toLower()); };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"') {
            // The quotes themselves are left out of the result and may open and close anywhere in
            // the value. An escaped quote never gets here, as the backslash branch has consumed
            // it.
            quoted = !quoted;
        } else if (!quoted && (c == u';' || c == u',')) {
            break; // a comment or a list; a path holding either is quoted
        } else if (c != u'\\' || i + 1 == raw.size()) {
            // Also takes a backslash that is the last character, which has nothing to escape and
            // is kept as it is.
            text += c;
        } else if (const QChar e = raw[++i]; e == u'x') {
            // One UTF-16 unit, so a character beyond it comes as two escapes.
            char16_t unit = 0;
            // Takes as many hex digits as follow. For \xe4 the unit goes from 0 to 14 and then to
            // 14 * 16 + 4 = 228, the letter ä. With more than four digits the cast keeps the low
            // 16 bits.
            while (i + 1 < raw.size() && hexValue(raw[i + 1]) >= 0)
                unit = char16_t(unit * 16 + hexValue(raw[++i]));
            text += QChar(unit);
        } else {
            static const QHash<QChar, QChar> controls{{u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'},
                                                      {u'r', u'\r'}, {u't', u'\t'}, {u'v', u'\v'}, {u'0', u'\0'}};
            text += controls.value(e, e);
        }
    }
    text = text.trimmed();
    // One of the two goes: "@@a" is read as "@a".
    if (text.startsWith(QStringLiteral("@@")))
        text.remove(0, 1);
    return text;
}

// The wallpaper each pcmanfm-qt profile keeps ([Desktop] Wallpaper= in its
// settings.conf), by profile.
QHash<QString, QString> pcmanfmWallpapers(const QString &configFolder)
{
    constexpr qint64 kMaxSettingsBytes = 1 << 20;
    // Caps the work at the first 64 folders by name, so the readings before and after a change
    // cover the same profiles as long as no folder comes or goes.
    constexpr qsizetype kMaxProfiles = 64;
    QHash<QString, QString> wallpapers;
    const QDir folder(configFolder + QStringLiteral("/pcmanfm-qt"));
    const QStringList profiles = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &profile : profiles.mid(0, kMaxProfiles)) {
        QByteArray bytes;
        FileFailure failure;
        // A profile whose settings cannot be read gets no entry, and a lookup of it then yields an
        // empty string.
        if (readRegularFile(folder.filePath(profile + QStringLiteral("/settings.conf")), kMaxSettingsBytes, true,
                            bytes, failure)
            != ReadResult::Read)
            continue;
        const QString text = QString::fromUtf8(bytes);
        // A view into text, so it is valid for this profile's pass alone and starts empty for the
        // next one.
        QStringView section;
        forEachLine(QStringView(text), isCrOrLf, [&](qsizetype start, qsizetype length) {
            // Trimmed before the tests, so indented lines and headers match too. The first
            // Wallpaper= in [Desktop] is kept, and mid(10) skips the ten characters of
            // "Wallpaper=".
            const QStringView line = QStringView(text).mid(start, length).trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']'))
                section = line.mid(1, line.size() - 2);
            else if (section == u"Desktop" && line.startsWith(u"Wallpaper=") && !wallpapers.contains(profile))
                wallpapers.insert(profile, settingsString(line.mid(10)));
        });
    }
    return wallpapers;
}

} // namespace

DesktopSession DesktopSession::fromEnvironment()
{
    DesktopSession session;
    session.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    session.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    // A DISPLAY that is set but empty counts as no display.
    session.hasX11Display = !qEnvironmentVariableIsEmpty("DISPLAY");
    // Reads as 0 when the variable is unset or no number; plasma() takes 0 as a version that can
    // tile.
    session.plasmaVersion = qEnvironmentVariableIntValue("KDE_SESSION_VERSION");
    session.configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return session;
}

DesktopKind detectDesktop(const DesktopSession &session)
{
    // The variable is a colon-separated list: "ubuntu:GNOME" becomes "ubuntu" and "gnome".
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
    // The order of the table decides, not that of the variable: "GNOME:Budgie" and "Budgie:GNOME"
    // both give Budgie. A new desktop that also names GNOME has to stand above the gnome entry.
    for (const auto &[name, kind] : known) {
        if (names.contains(QString::fromUtf16(name)))
            return kind;
    }
    // A Wayland session usually has DISPLAY set as well, for Xwayland, so the display alone does
    // not prove X11. An unset session type with a display passes as X11.
    if (session.hasX11Display && session.sessionType.compare(u"wayland", Qt::CaseInsensitive) != 0)
        return DesktopKind::BareX11;
    return DesktopKind::None;
}

// The kind is detected from m_session, since the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so m_session has to be declared before
// m_kind.
LinuxDesktop::LinuxDesktop(DesktopSession session, CommandRunner &runner, std::function<QStringList()> monitorNames)
    : m_session(std::move(session))
    , m_kind(detectDesktop(m_session))
    , m_runner(runner)
    , m_monitorNames(std::move(monitorNames))
{
}

bool LinuxDesktop::ignoresUnchangedSetting()
{
    // feh reads the file at every call; the others keep a setting.
    return m_kind != DesktopKind::BareX11 && m_kind != DesktopKind::None;
}

QString LinuxDesktop::name() const
{
    switch (m_kind) {
    case DesktopKind::Gnome: return QStringLiteral("GNOME");
    case DesktopKind::Unity: return QStringLiteral("Unity");
    case DesktopKind::Budgie: return QStringLiteral("Budgie");
    case DesktopKind::Pantheon: return QStringLiteral("Pantheon");
    case DesktopKind::Cinnamon: return QStringLiteral("Cinnamon");
    case DesktopKind::Mate: return QStringLiteral("MATE");
    case DesktopKind::Kde: return QStringLiteral("KDE Plasma");
    case DesktopKind::Xfce: return QStringLiteral("Xfce");
    case DesktopKind::Lxqt: return QStringLiteral("LXQt");
    case DesktopKind::BareX11: return QStringLiteral("X11 with feh");
    case DesktopKind::None: break;
    }
    return QStringLiteral("none");
}

Desktop::Result LinuxDesktop::applyWallpaper(const QString &bitmapPath, WallpaperDisplay display)
{
    const QString uriKey = QStringLiteral("picture-uri");
    switch (m_kind) {
    case DesktopKind::Gnome:
    case DesktopKind::Unity:
    case DesktopKind::Budgie:
    case DesktopKind::Pantheon:
        return gsettings(QStringLiteral("org.gnome.desktop.background"), uriKey, uriOf(bitmapPath), display);
    case DesktopKind::Cinnamon:
        return gsettings(QStringLiteral("org.cinnamon.desktop.background"), uriKey, uriOf(bitmapPath), display);
    case DesktopKind::Mate:
        // MATE's key holds a plain path, where the GNOME and Cinnamon keys hold a URI.
        return gsettings(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), bitmapPath,
                         display);
    case DesktopKind::Kde:
        return plasma(bitmapPath, display);
    case DesktopKind::Xfce:
        return xfce(bitmapPath, display);
    case DesktopKind::Lxqt:
        return lxqt(bitmapPath, display);
    case DesktopKind::BareX11: {
        if (!m_runner.exists(QStringLiteral("feh")))
            return {Outcome::NoWay, {}};
        static const QStringList modes{QStringLiteral("--bg-center"), QStringLiteral("--bg-tile"),
                                       QStringLiteral("--bg-scale")};
        return runAll({{QStringLiteral("feh"), QStringLiteral("--no-fehbg"), modes[index(display)], bitmapPath}});
    }
    case DesktopKind::None:
        break;
    }
    // Reached when no known desktop was detected.
    return {Outcome::NoWay, {}};
}

Desktop::Result LinuxDesktop::gsettings(const QString &schema, const QString &pictureKey, const QString &picture,
                                        WallpaperDisplay display)
{
    static const QStringList options{QStringLiteral("centered"), QStringLiteral("wallpaper"),
                                     QStringLiteral("stretched")};
    const QString gsettings = QStringLiteral("gsettings"), set = QStringLiteral("set");
    // The list is kept for one schema without noting which. That holds because the kind is fixed
    // for the object, and each kind uses a single schema. A failed listing stores nothing, so the
    // next call asks again.
    if (!m_schemaKeys) {
        // What this desktop's version keeps: a key it lacks would refuse every change.
        const CommandRunner::Result listed =
            m_runner.run(gsettings, {QStringLiteral("list-keys"), schema}, kTimeoutMs);
        if (!listed.started)
            return {Outcome::NoWay, {}};
        if (!listed.ok())
            return refused(failureOf(gsettings, listed));
        m_schemaKeys = QString::fromUtf8(listed.output).split(u'\n', Qt::SkipEmptyParts);
    }
    const QString optionsKey = QStringLiteral("picture-options");
    // Both keys are checked before anything is set, so a missing one leaves the settings
    // untouched.
    for (const QString &key : {optionsKey, pictureKey}) {
        if (!m_schemaKeys->contains(key))
            return refused(QStringLiteral("its settings %1 have no key %2").arg(schema, key));
    }
    // Run in this order, so the display mode is already in place when the picture changes.
    QList<QStringList> commands{{gsettings, set, schema, optionsKey, options[index(display)]},
                                {gsettings, set, schema, pictureKey, picture}};
    // GNOME from 42 on shows a picture of its own in the dark style.
    const QString darkKey = pictureKey + QStringLiteral("-dark");
    // Set just where the schema lists it, as "picture-uri-dark"; unlike the two keys above, its
    // absence is no failure.
    if (m_schemaKeys->contains(darkKey))
        commands.append({gsettings, set, schema, darkKey, picture});
    // gsettings ends well even when dconf cannot be reached and the value is
    // lost; it says so on its error output alone.
    return runAll(commands, true);
}

Desktop::Result LinuxDesktop::plasma(const QString &bitmapPath, WallpaperDisplay display)
{
    // Plasma 5 and 6 offer tiling (3); a shell older than 5 gets centred (6).
    const bool hasTiling = m_session.plasmaVersion == 0 || m_session.plasmaVersion >= 5;
    // Centre, tile, stretch as Plasma numbers them. A session version of 4 gives 6, 6, 0.
    const std::array<int, 3> fillModes{6, hasTiling ? 3 : 6, 0};
    // Runs inside plasmashell and goes through every desktop it has. The plugin and the config
    // group are set before the writes, because writeConfig() writes to the current group.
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
    const CommandRunner::BusReply reply = m_runner.call(call, kTimeoutMs);
    switch (reply.result) {
    case CommandRunner::BusResult::Answered: return {};
    case CommandRunner::BusResult::NoBus: return {Outcome::NoWay, {}};
    case CommandRunner::BusResult::Failed: break;
    }
    // Both names mean that nobody owns the plasmashell name on the bus, which gets a clearer text
    // than the raw error.
    if (reply.errorName == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")
        || reply.errorName == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return refused(QStringLiteral("plasmashell is not running on the session bus"));
    return refused(QStringLiteral("plasmashell answered: %1")
                       .arg(reply.errorMessage.isEmpty() ? reply.errorName : reply.errorMessage));
}

Desktop::Result LinuxDesktop::xfce(const QString &bitmapPath, WallpaperDisplay display)
{
    const QString tool = QStringLiteral("xfconf-query");
    const QStringList channel{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")};
    const CommandRunner::Result listed = m_runner.run(tool, channel + QStringList{QStringLiteral("-l")}, kTimeoutMs);
    if (!listed.started)
        return {Outcome::NoWay, {}};
    if (!listed.ok())
        return refused(failureOf(tool, listed));
    QStringList images;
    const QString suffix = QStringLiteral("/last-image");
    // Each last-image property is one backdrop, by monitor and workspace, and all of them get the
    // picture.
    for (const QByteArray &line : listed.output.split('\n')) {
        const QString property = QString::fromUtf8(line).trimmed();
        if (property.startsWith(QStringLiteral("/backdrop/")) && property.endsWith(suffix))
            images << property;
    }
    // With no backdrop stored yet, one path is made up for each connected monitor, such as
    // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image".
    if (images.isEmpty()) {
        for (const QString &monitor : m_monitorNames())
            images << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(monitor);
    }
    if (images.isEmpty())
        return refused(QStringLiteral("xfce4-desktop holds no backdrop and no monitor is connected"));
    QList<QStringList> commands;
    for (const QString &image : images) {
        // The style sits beside the image: the eleven characters of "/last-image" are cut and
        // "/image-style" is put in their place.
        const QString style = image.chopped(suffix.size()) + QStringLiteral("/image-style");
        // -n creates the property if it is missing, which needs the type given by -t; the made-up
        // paths above depend on it.
        commands.append(QStringList{tool} + channel
                        + QStringList{QStringLiteral("-p"), image, QStringLiteral("-n"), QStringLiteral("-t"),
                                      QStringLiteral("string"), QStringLiteral("-s"), bitmapPath});
        // Xfce counts 1 centred, 2 tiled, 3 stretched, with 0 for no picture, hence the index plus
        // one.
        commands.append(QStringList{tool} + channel
                        + QStringList{QStringLiteral("-p"), style, QStringLiteral("-n"), QStringLiteral("-t"),
                                      QStringLiteral("int"), QStringLiteral("-s"),
                                      QString::number(index(display) + 1)});
    }
    return runAll(commands);
}

Desktop::Result LinuxDesktop::lxqt(const QString &bitmapPath, WallpaperDisplay display)
{
    static const QStringList modes{QStringLiteral("center"), QStringLiteral("tile"), QStringLiteral("stretch")};
    // pcmanfm-qt hands the picture to its running desktop instance and ends
    // well whether one took it or not; the desktop saves it into its
    // profile's settings before it answers, so a profile that now names this
    // picture, and did not before, is the sign it was taken.
    const QHash<QString, QString> before = pcmanfmWallpapers(m_session.configFolder);
    const Result ran = runAll({{QStringLiteral("pcmanfm-qt"), QStringLiteral("--set-wallpaper=") + bitmapPath,
                                QStringLiteral("--wallpaper-mode=") + modes[index(display)]}});
    // Passes on both a missing tool and a refusal, each with its own outcome.
    if (ran.outcome != Outcome::Applied)
        return ran;
    const QHash<QString, QString> after = pcmanfmWallpapers(m_session.configFolder);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // One changed profile is enough. A profile without an earlier entry compares as empty and
        // so counts as changed, while one that already held this path gives no sign: Applied needs
        // a path that is new to a profile.
        if (it.value() == bitmapPath && before.value(it.key()) != bitmapPath)
            return {};
    }
    return refused(QStringLiteral("pcmanfm-qt stored nothing, as no pcmanfm-qt desktop (pcmanfm-qt --desktop) "
                                  "is running to take it"));
}

// Runs each command (program first); a missing program means no way at all.
// Every command runs; the first failure gives the reason.
Desktop::Result LinuxDesktop::runAll(const QList<QStringList> &commands, bool warningRefuses)
{
    Result outcome;
    for (const QStringList &command : commands) {
        const CommandRunner::Result result = m_runner.run(command.first(), command.mid(1), kTimeoutMs);
        // Ends the whole run, and NoWay then replaces a refusal noted from an earlier command.
        if (!result.started)
            return {Outcome::NoWay, {}};
        // Past the first failure the commands still run, but their results are no longer looked
        // at.
        if (outcome.outcome == Outcome::Refused)
            continue;
        if (!result.ok())
            outcome = refused(failureOf(command.first(), result));
        else if (warningRefuses && !errorText(result.errors).isEmpty())
            outcome = refused(QStringLiteral("%1 kept nothing: %2").arg(command.first(), errorText(result.errors)));
    }
    return outcome;
}

} // namespace platform
