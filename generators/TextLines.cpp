#include "generators/TextLines.h"

#include <utility>

namespace alearo {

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
