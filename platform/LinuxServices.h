#pragma once

#include "platform/Services.h"

namespace platform {

// The current user's hive as a text file, rewritten atomically on every write.
class FileRegistry : public Registry
{
public:
    explicit FileRegistry(QString filePath);
    void writeString(const QString &key, const QString &name, const QString &value) override;
    const QString &filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

// Makes (when missing) and checks a private folder: a real folder, not a link,
// owned by this user, mode 0700. Returns its path ending in "/"; throws
// vcl::Exception when the folder is refused.
QString ensurePrivateFolder(const QString &path);

// "$XDG_CONFIG_HOME/Alearo/", "~/.config/Alearo/" by default.
QString configFolder();

} // namespace platform
