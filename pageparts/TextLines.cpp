#include "pageparts/TextLines.h"

#include "platform/LineBreaks.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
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
    platform::forEachLine(QStringView(text), isLineBreak, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

qsizetype textLineCount(const QString &text)
{
    qsizetype count = 0;
    platform::forEachLine(QStringView(text), isLineBreak, [&count](qsizetype, qsizetype) { ++count; });
    return count;
}

bool isBlankLine(const QString &line)
{
    return std::all_of(line.begin(), line.end(), vcl::isTrimmed);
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
