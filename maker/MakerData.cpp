/*
 * Turns built-in tables into the tab-separated lines that the catalogue and contributor pages put
 * into their memos. Programs are kept as a constant table from which links and icon numbers are
 * derived, while contributors are written out as finished rows. Both go through row(), and the
 * order of the fields given to it is what the pages' column enums rely on.
 */
#include "maker/MakerData.h"

#include "maker/MakerSettings.h"

namespace maker {

namespace {

// One catalogue entry before its links are built. The table below fills it by position, so a
// member added or moved here means changing every entry.
struct Program
{
    // The version is a date with the year first and two-digit months and days, which lets the grid
    // sort it as text. An entry such as "2015.7" would land above "2015.12".
    const char *name, *version, *description;
    // Runs from 0 to 5 in the table, in line with the 5 given to the grid's rating column.
    int rating;
    // The last part of the download link and, for shared programs, of the share link too.
    const char *slug;
    // When false, the share field stays empty and the catalogue page hides its share box for the
    // row.
    bool shared;
};

// Invented programs of an invented maker; the icon of each is its place here.
constexpr Program kPrograms[] = {
    {"Alearo", "2016.06", "Random cards, coins, dice, numbers, words, colours and passwords on demand.", 5, "alearo", true},
    {"Tessel Notes", "2016.05.21", "A sticky-note board for the desktop with colours, reminders & quick search.", 4, "tessel", true},
    {"Brikko Renamer", "2016.04", "Renames whole folders of files by patterns, counters and dates.", 4, "brikko", false},
    {"Lumen Clock", "2016.06.16", "A floating desk clock with alarms, world times and a stopwatch.", 3, "lumen", true},
    {"Quillwork", "2015.12", "A tidy plain-text editor with tabs, line numbers and word counts.", 4, "quillwork", true},
    {"Parcel Zipper", "2015.11.03", "Packs and unpacks ZIP archives from the right-click menu.", 3, "parcel", false},
    {"Hush Tray", "2015.09", "Mutes, dims and pauses from one tray icon with hot keys.", 3, "hush", true},
    {"Kettle Timer", "2016.02.14", "A kitchen timer for tea, eggs & work sessions with soft chimes.", 5, "kettle", true},
    {"Orbit Launcher", "2015.07", "A ring of program shortcuts that opens around the mouse pointer.", 2, "orbit", false},
    {"Pixel Picker", "2016.03", "Picks any colour on the screen and copies it as HTML, RGB or HSL.", 4, "pixel", true},
    {"Drift Wallpaper", "2014.10.30", "Changes the desktop picture from folders of your own on a timer.", 3, "drift", false},
    {"Ledger Lite", "2015.04", "A small home budget book with categories and monthly charts.", 3, "ledger", true},
    {"Snapshot Box", "2016.01.08", "Captures the screen, a window or a region and saves it as PNG.", 4, "snapshot", true},
    {"Rune Keeper", "2014.06", "Keeps notes and serial numbers in a locked book behind one key.", 2, "rune", false},
    {"Marble Maze", "2013.12.24", "A tilting marble game with forty hand-made levels.", 4, "marble", true},
    {"Sift Duplicates", "2015.02.27", "Finds duplicate files by size and content and moves them aside.", 3, "sift", false},
    {"Tally Counter", "2014.03", "Counts clicks, laps and visitors with big buttons and a log.", 2, "tally", false},
    {"Glimmer Icons", "2013.08", "Turns pictures into icon files of every common size.", 1, "glimmer", true},
    {"Nimbus Weather", "2014.11.11", "Shows the weather of your town in the notification area.", 0, "nimbus", false},
    {"Typo Trainer", "2015.06.01", "Teaches ten-finger typing with lessons, games and speed graphs.", 5, "typo", true},
    {"Echo Recorder", "2016.05", "Records the microphone or the speakers to WAV or OGG files.", 3, "echo", false},
    {"Fold & Print", "2014.08", "Prints booklets, posters and card sheets from any document.", 2, "fold", true},
};

// Joins the fields with tabs and keeps empty ones, so "a", "" and "c" give two tabs in a row and
// "c" stays in the third column. A field must not contain a tab or a line break itself, as either
// would split the row when the file is loaded.
QString row(const QStringList &fields)
{
    return fields.join(u'\t');
}

} // namespace

// Numbers the programs from 0 in table order, so the 22 entries get icons 0 to 21. A program put
// in the middle shifts the numbers of those after it, and the pictures from art::softwareIcon must
// then follow the same order.
QStringList catalogueRows()
{
    QStringList rows;
    int icon = 0;
    for (const Program &p : kPrograms) {
        const QString slug = QString::fromLatin1(p.slug);
        const QString share = p.shared ? QStringLiteral("https://sharetounlock.example/qelvar/") + slug : QString();
        // The fields stand in the order of CataloguePage::Column. The number is taken before it is
        // increased, so Alearo gets 0 and Tessel Notes 1.
        rows << row({QString::fromUtf8(p.name), QString::fromLatin1(p.version), QString::fromUtf8(p.description),
                     QString::number(p.rating), shortLinkBase() + QStringLiteral("/get-") + slug,
                     QString::number(icon++), share});
    }
    return rows;
}

// Each row has six fields in the order of ContributorPage::Column, with the contribution last. A
// missing page still needs its field, or the later ones would move one column to the left.
QStringList contributorRows()
{
    // Must stay exactly "-", the text hasContributorLink compares with; an empty field would count
    // as a link and enable its button.
    const QString none = QStringLiteral("-");
    return {
        row({QStringLiteral("Zélie Marchetôn"), QStringLiteral("https://zelie-marcheton.example/alearo-review"),
             QStringLiteral("https://www.facebook.example/zelie.marcheton"), none, none,
             QStringLiteral("Software review on her blog (2016.02.11)")}),
        row({QStringLiteral("Ярослав Дубинец"), none, QStringLiteral("https://www.facebook.example/yaroslav.dubinets"),
             none, none, QStringLiteral("Donation (2016.03.02, 2016.05.17)")}),
        row({QStringLiteral("Ξανθίππη Λουμίδου"), QStringLiteral("https://loumidou.example/"), none,
             QStringLiteral("https://twitter.example/xloumidou"), none,
             QStringLiteral("Greek word lists for the word picker (2015.12.20)")}),
        row({QStringLiteral("蒼井 透葉"), none, none, none, none, QStringLiteral("寄付 · Donation (2016.01.30)")}),
        row({QStringLiteral("Øystein Brakvåg"), QStringLiteral("https://brakvag.example/"),
             QStringLiteral("https://www.facebook.example/obrakvag"), QStringLiteral("https://twitter.example/obrakvag"),
             QStringLiteral("https://plus.google.example/+ObrakvagSoftware"),
             QStringLiteral("Word lists & a bug report (2015.10.05, 2016.04.22)")}),
        row({QStringLiteral("Tobiáš Wrenfield"), none, none, none,
             QStringLiteral("https://plus.google.example/+TobiasWrenfield"),
             QStringLiteral("Donation of 20 € (2016.06.01)")}),
        row({QStringLiteral("Aurélien Ngata-Okafor"), QStringLiteral("https://ngata-okafor.example/"), none,
             QStringLiteral("https://twitter.example/angataokafor"), none,
             QStringLiteral("Review on AlternativeTo (2016.06.10)")}),
    };
}

} // namespace maker
