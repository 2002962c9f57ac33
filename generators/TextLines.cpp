#include "generators/TextLines.h"

#include <QByteArray>
#include <QStringDecoder>

#include <utility>

namespace alearo {

namespace {

bool isLineBreak(char16_t c)
{
    // Besides CR and LF, the text control breaks lines at the Unicode line and
    // paragraph separators and at its own frame marks; splitting there too
    // keeps the lines we count the lines the memo shows.
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

} // namespace

QStringList textLines(const QString &text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!isLineBreak(c))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString decodeText(const QByteArray &bytes)
{
    // Stateless, so a sequence cut short at the very end counts as an error
    // instead of being held back for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

bool isBlankLine(const QString &line)
{
    for (const QChar c : line) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

void removeBlankLines(QStringList &lines)
{
    // Walks from the last line to the first, packing the kept lines towards
    // the end, so a long list with many blanks costs one pass instead of one
    // shift of the tail per deleted line.
    qsizetype kept = lines.size();
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (isBlankLine(lines.at(i)))
            continue;
        --kept;
        if (kept != i)
            lines[kept] = std::move(lines[i]);
    }
    lines.remove(0, kept);
}

} // namespace alearo
