#pragma once

// Walking the lines of a text, for every reader of line-based files: text
// lists, quotes, grid rows and category files.

#include <QByteArrayView>
#include <QStringView>

namespace platform {

inline char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

inline char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(text[i]));
}

inline bool isCrOrLf(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Calls `line(start, length)` for every line of the text (a QStringView or a
// QByteArrayView), in order: a line ends at each unit `isBreak` accepts, CR LF
// counting as one break, and a break at the very end opens no empty line
// after it. A template, so the test for a break is inlined in the loop over
// every unit.
template <typename View, typename IsBreak, typename Line>
void forEachLine(View text, IsBreak isBreak, Line line)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unitAt(text, i);
        if (!isBreak(c))
            continue;
        line(start, i - start);
        if (c == u'\r' && i + 1 < size && unitAt(text, i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        line(start, size - start);
}

} // namespace platform
