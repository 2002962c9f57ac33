#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// What to do with a folder found where the private folder should be.
enum class FolderVerdict {
    Use,     // a folder of this user, closed to everyone else
    Tighten, // this user's folder with a loose mode: close it, then look inside
    Refuse,  // not a folder (a link included), or another user's
};

struct FolderCheck
{
    FolderVerdict verdict;
    QString reason; // for Refuse
};

// Judges the folder from its own (not followed) stat values and this user's uid.
FolderCheck judgePrivateFolder(const struct stat &folder, uid_t uid);

// An entry that another user owns, found inside the folder: it may have been
// planted there while the folder stood open, so the folder is not used.
bool isForeignEntry(const struct stat &entry, uid_t uid);

// Makes (when missing) and checks a private folder: a real folder, not a link,
// owned by this user, mode 0700 (a looser mode is closed), holding only this
// user's entries. Returns its path ending in "/"; throws vcl::Exception naming
// the folder as the `kind` of folder it is when the folder is refused.
QString ensurePrivateFolder(const QString &path, const QString &kind);

// The user's data folder `path`: its parents made as needed, the folder itself
// checked as a private folder, and the program's leftover temporaries in it
// removed. Returns its path ending in "/"; throws vcl::Exception naming it.
QString ensureDataFolder(const QString &path);

// The private temporary folder `base`/`name`. When that one is refused (taken
// by another user, or once open to others and holding their entries) a fresh
// folder made by mkdtemp beside it serves instead, the same one for the rest
// of the run.
class PrivateTempFolder
{
public:
    // Returns the folder's path ending in "/"; throws vcl::Exception when
    // neither folder can be made.
    QString path(const QString &base, const QString &name);

private:
    QString m_fallback;
};

} // namespace platform
