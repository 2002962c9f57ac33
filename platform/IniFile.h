#pragma once

// An INI-file reader over inih: sections in square brackets, one key=value a
// line, names matched without regard to letter case, the first of repeated
// keys kept. A missing or unreadable file reads as an empty one, and so does
// one that is no regular file or is larger than kMaxIniBytes.

#include "platform/Internet.h"

#include <QHash>
#include <QString>

namespace platform {

// As large as the update server's reply may be.
inline constexpr qint64 kMaxIniBytes = DownloadLimits{}.maxBytes;

class TIniFile
{
public:
    explicit TIniFile(const QString &FileName);
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;

private:
    QHash<QString, QString> m_values;   // "section\nkey", both case-folded
};

} // namespace platform
