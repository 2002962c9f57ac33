#pragma once

#include <QString>
#include <QStringList>

namespace alearo {

// A line is blank when nothing is left after stripping the characters with
// codes 0 to 32 from both ends; any character above 32 makes it an entry.
bool isBlankLine(const QString &line);

// Deletes every blank line in place; the other lines keep their text, spaces
// included, and their order.
void removeBlankLines(QStringList &lines);

} // namespace alearo
