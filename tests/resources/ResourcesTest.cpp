#include <QFile>
#include <QRegularExpression>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The markers of the segments before the first scan. Entropy-coded data comes
// only after the scan header, so walking the segment lengths up to it finds every
// frame marker without mistaking image data for one.
struct Frame
{
    QList<int> markers;
    int components = 0;
};

Frame readFrame(const QByteArray &jpeg)
{
    Frame frame;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && static_cast<uchar>(jpeg[at]) == 0xFF) {
        const int marker = static_cast<uchar>(jpeg[at + 1]);
        frame.markers.append(marker);
        if (marker == 0xDA)
            break;
        const int length = static_cast<uchar>(jpeg[at + 2]) << 8 | static_cast<uchar>(jpeg[at + 3]);
        if ((marker == 0xC0 || marker == 0xC2) && at + 9 < jpeg.size())
            frame.components = static_cast<uchar>(jpeg[at + 9]);
        at += 2 + length;
    }
    return frame;
}

} // namespace

TEST(Resources, HandPicturesAreBaselineColourJpegsOf161)
{
    for (const char *name : {"ROCK", "PAPER", "SCISSOR"}) {
        const QString path = QStringLiteral(":/rcdata/") + QLatin1String(name);
        const QByteArray bytes = resource(path);
        ASSERT_GT(bytes.size(), 4) << name;
        EXPECT_EQ(static_cast<uchar>(bytes[0]), 0xFF) << name;
        EXPECT_EQ(static_cast<uchar>(bytes[1]), 0xD8) << name;

        const Frame frame = readFrame(bytes);
        EXPECT_TRUE(frame.markers.contains(0xC0)) << name;
        EXPECT_FALSE(frame.markers.contains(0xC2)) << name;
        EXPECT_TRUE(frame.markers.contains(0xDA)) << name;
        EXPECT_EQ(frame.components, 3) << name;

        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(161, 161)) << name;
        EXPECT_GT(qGray(image.pixel(2, 2)), 245) << name;
        EXPECT_GT(qGray(image.pixel(158, 2)), 245) << name;
        // A skin tone somewhere in the middle: drawn in colour, not grey.
        bool skin = false;
        for (int y = 40; y < 120 && !skin; ++y)
            for (int x = 40; x < 120 && !skin; ++x) {
                const QRgb c = image.pixel(x, y);
                skin = qRed(c) - qBlue(c) > 40;
            }
        EXPECT_TRUE(skin) << name;
    }
}

TEST(Resources, StyleSheetHoldsTheHooksTheWindowUses)
{
    const QString sheet = QString::fromUtf8(resource(QStringLiteral(":/style/alearo.qss")));
    ASSERT_FALSE(sheet.isEmpty());
    for (const char *hook : {"#ScrollBox2", ":checked", "[tone=\"header\"]", "[tone=\"dark\"]", "[menu=\"true\"]",
                             "[header=\"true\"]", "QTabBar::tab", "vcl--TGroupBox", "vcl--TStatusBar"})
        EXPECT_TRUE(sheet.contains(QLatin1String(hook))) << hook;
    // An unbalanced brace makes Qt drop the rest of the sheet without a word.
    EXPECT_EQ(sheet.count(u'{'), sheet.count(u'}'));
}

// A rule whose selector starts from a bare Qt type (QToolButton, QLineEdit,
// QTableView, ...) also styles the pieces Qt builds its calendar popup, spin
// boxes and dialogs from, and breaks them. Every selector must start from one
// of the program's own controls: a vcl class, an object name or a property.
TEST(Resources, StyleSheetRulesNameOnlyTheProgramsOwnControls)
{
    QString sheet = QString::fromUtf8(resource(QStringLiteral(":/style/alearo.qss")));
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    // What is left of each rule is its selector list; a comma ends each one.
    sheet.replace(QRegularExpression(QStringLiteral("\\{[^}]*\\}")), QStringLiteral(","));
    // Types that Qt's composite widgets are not built from.
    const QStringList harmless = {QStringLiteral("QToolTip"), QStringLiteral("QDateTimeEdit")};
    int selectors = 0;
    for (QString selector : sheet.split(u',')) {
        selector = selector.trimmed();
        if (selector.isEmpty())
            continue;
        ++selectors;
        const QString first = selector.simplified().section(u' ', 0, 0).section(u':', 0, 0);
        const bool own = first.startsWith(QLatin1String("vcl--")) || first.contains(u'#') || first.contains(u'[')
                         || harmless.contains(first);
        EXPECT_TRUE(own) << qPrintable(selector);
    }
    EXPECT_GT(selectors, 0);
}
