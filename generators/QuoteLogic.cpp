#include "generators/QuoteLogic.h"

namespace alearo {

QStringList quoteLines(QStringView text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.sliced(start).toString());
    return lines;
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
