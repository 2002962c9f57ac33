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
    forEachLine(text, isLineBreak, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

qsizetype textLineCount(const QString &text)
{
    qsizetype count = 0;
    forEachLine(text, isLineBreak, [&count](qsizetype, qsizetype) { ++count; });
    return count;
}

QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xfe"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    if (bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
    // Stateless, so a sequence cut short at the very end counts as an error
    // instead of being held back for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Qt's ICU converter maps the five bytes the code page leaves undefined
    // to the control characters of the same number, as Windows does.
    QStringDecoder western("windows-1252");
    if (western.isValid())
        return western.decode(bytes);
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
