#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace platform {

// The system's words for an errno value.
QString systemReason(int error);

// Why a file could not be read or written, in words for a message.
struct FileFailure
{
    enum Kind { System, Link, NotRegular, TooLarge };
    Kind kind = System;
    QString reason;
};

// Writes `bytes` to a fresh name beside `path` (created exclusively, never
// through a link), optionally syncs it to the disk, and renames it over
// `path`. Readers see the old file or the new one, never a half-written one,
// and a link planted at `path` is replaced, not followed. Returns false and
// fills `failure` on error; whatever stood at `path` is then untouched.
bool replaceFile(const QString &path, const QByteArray &bytes, mode_t mode, bool sync, FileFailure &failure);

enum class ReadResult { Read, Missing, Failed };

// Reads a whole regular file of at most `maxBytes`. The file is opened
// non-blocking and the open descriptor is checked before any read, so a pipe
// or a device swapped in at `path` is refused rather than waited on. Without
// `followLinks` a link at `path` is refused too. `mode` receives the file's
// permission bits.
ReadResult readRegularFile(const QString &path, qint64 maxBytes, bool followLinks, QByteArray &bytes,
                           FileFailure &failure, mode_t *mode = nullptr);

} // namespace platform
