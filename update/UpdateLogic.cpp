#include "update/UpdateLogic.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace alearo::update {

namespace {

// The text split as a string list splits its lines, after every "." has become
// a line break; ".0.0" is appended first, so there are always three parts.
QStringList versionParts(const QString &version)
{
    // The CR LF pair stands first in the pattern; otherwise its two characters would split
    // separately and put an empty part between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString text = version + QStringLiteral(".0.0");
    text.replace(u'.', u'\n');
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line; it starts no empty one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int partValue(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

bool IsNewerVersion(const QString &Current, const QString &Latest)
{
    const QStringList current = versionParts(Current);
    const QStringList latest = versionParts(Latest);
    // An empty side would otherwise count as 0.0.0, so "1.0" would be newer than nothing.
    if (Current.isEmpty() || Latest.isEmpty())
        return false;
    // The weights make the first unequal part decide.
    const int weights[3] = {8, 4, 2};
    // "1.2.9" against "1.3.0": the first parts tie, the second gives Latest 4, the third gives
    // Current 2, and 4 > 2 means newer.
    int currentScore = 0;
    int latestScore = 0;
    for (int k = 0; k < 3; ++k) {
        const int c = partValue(current.value(k));
        const int l = partValue(latest.value(k));
        if (l > c)
            latestScore += weights[k];
        else if (c > l)
            currentScore += weights[k];
    }
    return latestScore > currentScore;
}

QString scriptUrl(const QString &base)
{
    return base + QStringLiteral("/update.php");
}

QString serverHint(int number, const QString &base, bool dead)
{
    return QStringLiteral("Server %1 : ").arg(number) + base + (dead ? QStringLiteral(" (DEAD)") : QString());
}

QString sectionOf(int tag)
{
    // A tag of 259 (0x103) gives "3".
    return QString::number(tag & 0xFF);
}

QString safeLink(const QString &link)
{
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return {};
    return link;
}

CheckResult readReply(const ReadValue &read, int tag, const QString &current)
{
    const QString section = sectionOf(tag);
    CheckResult result;
    // A missing version reads as "-", whose parts all count as 0, so it is not newer than a
    // version such as "1.2" and no link is read.
    result.latest = read(section, QStringLiteral("Version"), QStringLiteral("-"));
    result.newer = IsNewerVersion(current, result.latest);
    if (result.newer)
        result.link = safeLink(read(section, QStringLiteral("DLink"), QString()));
    result.failed = result.latest == u"-";
    return result;
}

} // namespace alearo::update
