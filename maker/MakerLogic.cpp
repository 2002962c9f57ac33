/*
 * Holds the page rules as functions of their arguments, without widgets or stored state; only the
 * 8-bit conversions depend on the system's encoding.
 */
#include "maker/MakerLogic.h"

namespace maker {

QByteArray eightBitRowFile(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return bytes;
}

QByteArray utf16RowFile(const QStringList &lines)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString &line : lines) {
        const QString text = line + QStringLiteral("\r\n");
        // Goes by UTF-16 unit, low byte first: "A" (0x0041) becomes 41 00. A character outside the
        // basic plane is two units and is written as both.
        for (const QChar c : text) {
            bytes += char(c.unicode() & 0xFF);
            bytes += char(c.unicode() >> 8);
        }
    }
    return bytes;
}

int ownRowIndex(const QStringList &names, const QString &title)
{
    // Searches from the end, so the first match found is the last of any duplicates; an empty list
    // gives -1.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        if (names.at(i) == title)
            return int(i);
    return -1;
}

QString doubleAmpersands(const QString &text)
{
    // replace() edits in place, so it works on a copy.
    QString doubled = text;
    return doubled.replace(u'&', QStringLiteral("&&"));
}

QString detailsCaption(const QString &name, const QString &version)
{
    return doubleAmpersands(name) + u' ' + version;
}

QString chosenDownloadLink(const QString &downloadLink, const QString &shareLink, bool shareShown, bool shareTicked)
{
    return shareShown && shareTicked ? shareLink : downloadLink;
}

QString shareCaption(bool ticked)
{
    return ticked ? QStringLiteral("Share :)") : QStringLiteral("Share :(");
}

bool hasContributorLink(const QString &link)
{
    return link != QStringLiteral("-");
}

QString throughEightBit(const QString &text)
{
    return QString::fromLocal8Bit(text.toLocal8Bit());
}

} // namespace maker
