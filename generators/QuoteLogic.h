#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class QByteArray;

namespace alearo {

// The quotes of a quote file's text, one a line: CR LF, LF and CR each end a
// line, a line end after the last line opens no empty line, and an empty line
// between others is a quote with empty text. Nothing else is special.
QStringList quoteLines(QStringView text);

// The quotes of a quote file's bytes: they become text by the rule of every
// text file the program reads, and a NUL character ends that text.
QStringList quoteFileLines(const QByteArray &bytes);

// The page that shows `line` in the font `fontName`: the first TAB-separated
// field in italics, each further field as a plain heading under it. The font
// name and the line go in unchanged, so markup in them takes effect.
QString quotePage(const QString &fontName, const QString &line);

// The index after and before `current` in a list of `count`, wrapping at
// both ends.
int nextQuote(int current, int count);
int previousQuote(int current, int count);

// The message of a list index outside the list.
QString listIndexError(int index);

} // namespace alearo
