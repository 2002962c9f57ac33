/*
 * Turns the bytes of a quote file into a list of lines, wraps one line in HTML for display and
 * steps an index round the list. The functions keep no state; the caller holds the list and the
 * current index.
 */
#include "generators/QuoteLogic.h"

#include "platform/LineBreaks.h"
#include "platform/TextDecoding.h"

#include <QByteArray>

namespace alearo {

QStringList quoteLines(QStringView text)
{
    QStringList lines;
    platform::forEachLine(text, platform::isCrOrLf, [&](qsizetype start, qsizetype length) {
        // toString() copies the piece, so the list outlives the text being viewed, which
        // quoteFileLines drops on return.
        lines.append(text.sliced(start, length).toString());
    });
    return lines;
}

QStringList quoteFileLines(const QByteArray &bytes)
{
    // Cut after decoding: in a UTF-16 file every other byte is a NUL.
    const QString text = platform::decodeText(bytes);
    // Without a NUL, indexOf gives -1, and left(-1) is the whole text.
    return quoteLines(QStringView(text).left(text.indexOf(QChar(0))));
}

QString quotePage(const QString &fontName, const QString &line)
{
    QString quote = line;
    quote.replace(u'\t', QStringLiteral("</h2></i><h2>"));
    return QStringLiteral("<table align=\"center\" width=\"90%\"><tr height=\"300\"><td align=\"center\"><center>"
                          "<div style=\"font-family:'")
        + fontName + QStringLiteral("';\"><i><h2>") + quote + QStringLiteral("</h2></div></center></td></tr></table>");
}

int nextQuote(int current, int count)
{
    // In a list of 5, index 3 goes to 4 and 4 goes back to 0.
    return current == count - 1 ? 0 : current + 1;
}

int previousQuote(int current, int count)
{
    return current == 0 ? count - 1 : current - 1;
}

QString listIndexError(int index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

} // namespace alearo
