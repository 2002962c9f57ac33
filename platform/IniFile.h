#pragma once

// An INI-file reader: sections in square brackets, one name=value (or
// name:value) a line, names matched without regard to letter case, the first
// of repeated names kept. A missing or unreadable file reads as an empty one,
// and so does one that is no regular file or is larger than kMaxIniBytes.

#include "platform/Internet.h"

#include <QHash>
#include <QString>
#include <QStringView>

namespace platform {

// As large as the update server's reply may be.
inline constexpr qint64 kMaxIniBytes = DownloadLimits{}.maxBytes;

class TIniFile
{
public:
    explicit TIniFile(const QString &FileName);
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;

private:
    void readLines(QStringView text);

    QHash<QString, QString> m_values;   // "section\nname", both case-folded
};

} // namespace platform
