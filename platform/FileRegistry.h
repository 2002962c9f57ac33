#pragma once

#include "platform/Services.h"

namespace platform {

// The current user's hive as a text file. Every write reads the file, sets
// the value and puts the whole file back by a synced rename, under a lock
// file, so two programs writing at once lose neither value. A hive that is a
// link, not a regular file, or larger than 1 MiB is left alone and the write
// refused.
class FileRegistry : public Registry
{
public:
    static constexpr qint64 kMaxHiveBytes = qint64(1) << 20;

    explicit FileRegistry(QString filePath);
    // The refusal keeps its first line as the program words it and gives the
    // file and the reason on a second.
    void writeString(const QString &key, const QString &name, const QString &value) override;
    const QString &filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace platform
