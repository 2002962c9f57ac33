#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace alearo {

// The lines of a text as the memo holds them: CR LF, LF and CR break lines
// (and the separators the text control itself treats as breaks); a break at
// the very end opens no empty line after it.
QStringList textLines(const QString &text);

// The number of lines textLines() gives, counted without building them.
qsizetype textLineCount(const QString &text);

// Calls `line(start, length)` for every line of the text, in order: a line
// ends at each character `isBreak` accepts, CR LF counting as one break, and
// a break at the very end opens no empty line after it. A template, so the
// test for a break is inlined in the loop over every character.
template <typename IsBreak, typename Line>
void forEachLine(QStringView text, IsBreak isBreak, Line line)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (!isBreak(c))
            continue;
        line(start, i - start);
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        line(start, size - start);
}

// A line is blank when nothing is left after stripping the characters with
// codes 0 to 32 from both ends; any character above 32 makes it an entry.
bool isBlankLine(const QString &line);

// Deletes every blank line in place; the other lines keep their text, spaces
// included, and their order.
void removeBlankLines(QStringList &lines);

} // namespace alearo
