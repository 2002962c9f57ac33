#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quotedb {

// The quotes of a fortune file, in its order, one quote line each. Fortunes are
// separated by lines that hold only "%". A fortune's lines are joined by one
// space; its closing attribution (a line beginning with "--" and the indented
// lines that continue it) becomes a second field after a TAB. "&", "<" and ">"
// are escaped, so every quote shows as the text it was.
QStringList fortuneQuotes(QStringView fortuneFile);

} // namespace quotedb
