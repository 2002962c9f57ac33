#include "tools/quotedb/FortuneQuotes.h"

namespace quotedb {

namespace {

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// One line of text: lines trimmed, blank ones dropped, tabs made spaces.
QString joinLines(const QList<QStringView> &lines, qsizetype from, qsizetype to)
{
    QStringList parts;
    for (qsizetype i = from; i < to; ++i) {
        if (!isBlank(lines[i]))
            parts << lines[i].trimmed().toString().replace(u'\t', u' ');
    }
    QString text = parts.join(u' ');
    text.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return text;
}

// Where the closing attribution begins, or `end` when there is none: its
// first line begins with "--" and every line after it is an indented one.
qsizetype attributionStart(const QList<QStringView> &lines, qsizetype end)
{
    for (qsizetype i = end - 1; i > 0; --i) {
        const QStringView line = lines[i];
        if (line.trimmed().startsWith(u"--"))
            return i;
        if (isBlank(line) || !line.front().isSpace())
            return end;
    }
    return end;
}

QString fortuneQuote(const QList<QStringView> &lines)
{
    qsizetype end = lines.size();
    while (end > 0 && isBlank(lines[end - 1]))
        --end;
    const qsizetype attribution = attributionStart(lines, end);
    const QString body = joinLines(lines, 0, attribution);
    if (body.isEmpty())
        return {};
    const QString source = joinLines(lines, attribution, end);
    return source.isEmpty() ? body : body + u'\t' + source;
}

} // namespace

QStringList fortuneQuotes(QStringView fortuneFile)
{
    QStringList quotes;
    QList<QStringView> lines;
    auto flush = [&] {
        const QString quote = fortuneQuote(lines);
        if (!quote.isEmpty())
            quotes << quote;
        lines.clear();
    };
    for (QStringView line : fortuneFile.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line == u"%")
            flush();
        else
            lines << line;
    }
    flush();
    return quotes;
}

} // namespace quotedb
