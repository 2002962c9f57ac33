#pragma once

#include <QByteArray>
#include <QString>

namespace quotedb {

// Writes a ZIP archive at `path` holding one entry, "Quote.txt", with `text`.
// The archive is written beside `path` first and renamed over it when whole.
// Throws std::runtime_error naming the file when it cannot be written.
void writeQuoteArchive(const QString &path, const QByteArray &text);

} // namespace quotedb
