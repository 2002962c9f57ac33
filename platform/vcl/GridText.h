#pragma once

// The plain-value half of the grid: reading rows from a text file and the
// comparisons its columns sort by.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

namespace vcl {

enum class TSortKind { stAlphabetic, stCaseInsensitive, stNumeric };

// How a grid reads a file without a byte-order mark.
using EightBitDecoder = QString (*)(const QByteArray &bytes);

// The text of a grid file: after the bytes FF FE as UTF-16 little-endian,
// after FE FF as UTF-16 big-endian, and any other file as 8-bit text by
// `eightBit` (the system's 8-bit encoding when none is given).
QString decodeGridFile(const QByteArray &bytes, EightBitDecoder eightBit = nullptr);

inline constexpr qsizetype kAllFields = std::numeric_limits<qsizetype>::max();

// One line's fields. A double quote opens and closes a quoted run, inside
// which the separator is text and a doubled quote stands for one; an unclosed
// run ends with the line. `lineBreak` anywhere becomes a line feed. Fields
// after the first `maxFields` are dropped: a grid has no cells for them, and
// a line of nothing but separators would otherwise make millions.
QStringList splitGridLine(const QString &line, QChar separator, QChar lineBreak, qsizetype maxFields = kAllFields);

// Every line of the text after the first `skipLines`, split into fields. CR LF,
// LF and CR end a line; a break at the very end opens no row after it.
QVector<QStringList> gridRows(const QString &text, QChar separator, QChar lineBreak, int skipLines,
                              qsizetype maxFields = kAllFields);

// The most rows a grid loads from a file. Its files list the maker's programs
// and the contributors, a few dozen rows; without a cap a file of nothing but
// line breaks would become millions of rows and gigabytes of memory.
inline constexpr qsizetype kMaxGridRows = 100'000;

// How many rows gridRows makes of the text, counted in one pass without
// building any.
qsizetype gridRowCount(const QString &text, int skipLines);

// Negative, zero or positive as a sorts before, with or after b. Numeric
// sorting puts numbers first, by value, and then the other texts by text, so
// that every mix of texts still has one order.
int compareCells(const QString &a, const QString &b, TSortKind kind);

} // namespace vcl
