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

// A line is blank when nothing is left after stripping the characters with
// codes 0 to 32 from both ends; any character above 32 makes it an entry.
bool isBlankLine(const QString &line);

// Deletes every blank line in place; the other lines keep their text, spaces
// included, and their order.
void removeBlankLines(QStringList &lines);

} // namespace alearo
