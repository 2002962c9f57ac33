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

// The prefix of every temporary name the program makes beside a file it
// replaces, so a leftover can be told from the user's own files.
inline constexpr char kTemporaryPrefix[] = ".alearo-";

// Writes a file in place of `path` without ever touching what stands there
// until the new file is whole: the bytes go to an anonymous file in the same
// folder (O_TMPFILE; on a file system without it, a fresh name with the
// program's prefix, made O_EXCL so it never follows a link), and commit()
// renames it over `path`. A link planted at `path` is replaced, not followed,
// and a process killed before the commit leaves nothing behind (or, without
// O_TMPFILE, a prefixed name that removeLeftovers() clears). Every call
// returns false and fills `failure` on error; an uncommitted file is
// discarded when the object goes.
class FileReplacer
{
public:
    explicit FileReplacer(QString path);
    // The file `name` in a folder the caller has opened (and keeps open while
    // this object lives), for a folder that was checked on its descriptor.
    FileReplacer(int folder, QByteArray name);
    ~FileReplacer();
    FileReplacer(const FileReplacer &) = delete;
    FileReplacer &operator=(const FileReplacer &) = delete;

    bool open(FileFailure &failure);
    // Appends at the current end.
    bool write(const char *data, qsizetype size, FileFailure &failure);
    bool writeAt(qint64 offset, const char *data, qsizetype size, FileFailure &failure);
    bool resize(qint64 size, FileFailure &failure);
    // Gives the file its mode, optionally syncs it to the disk, and renames
    // it over the path.
    bool commit(mode_t mode, bool sync, FileFailure &failure);

private:
    void discard();

    QByteArray m_folderPath; // empty when the folder came open
    QByteArray m_target;     // the name inside the folder
    QByteArray m_named;      // the fresh name, when the file has one before the commit
    int m_folder = -1;
    bool m_ownsFolder = false;
    int m_fd = -1;
};

// Writes `bytes` in place of `path` through a FileReplacer. Readers see the
// old file or the new one, never a half-written one; whatever stood at
// `path` is untouched on failure.
bool replaceFile(const QString &path, const QByteArray &bytes, mode_t mode, bool sync, FileFailure &failure);

// Removes the program's temporary names (kTemporaryPrefix) left in `folder`
// by a process that ended before its commit, once they are older than
// `minimumAgeSeconds`, so a write still running in another instance keeps
// its file. Links and folders of that name are left alone.
void removeLeftovers(const QString &folder, int minimumAgeSeconds = 60);

// True when a regular file (or a link to one) stands at the path.
bool isRegularFile(const QString &path);
// What stands at the path itself, a link not followed; `mode` receives the
// permission bits of a regular file.
enum class Entry { Missing, Link, Regular, Other };
Entry entryAt(const QString &path, mode_t *mode = nullptr);
// True when a folder (or a link to one) stands at the path.
bool isFolder(const QString &path);

enum class ReadResult { Read, Missing, Failed };

// Reads a whole regular file of at most `maxBytes`. The file is opened
// non-blocking and the open descriptor is checked before any read, so a pipe
// or a device swapped in at `path` is refused rather than waited on. Without
// `followLinks` a link at `path` is refused too. `mode` receives the file's
// permission bits.
ReadResult readRegularFile(const QString &path, qint64 maxBytes, bool followLinks, QByteArray &bytes,
                           FileFailure &failure, mode_t *mode = nullptr);

// Copies a regular file of at most `maxBytes` into `to` (opened, not yet
// committed), a piece at a time, opened as readRegularFile opens it.
ReadResult copyRegularFile(const QString &from, qint64 maxBytes, bool followLinks, FileReplacer &to,
                           FileFailure &failure);

} // namespace platform
