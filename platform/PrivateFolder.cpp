/*
 * Creates folders that belong to this user alone and refuses those that someone else may have
 * tampered with. ensurePrivateFolder() does the work of opening, judging, closing to others and
 * looking inside; the temporary and data folders are both built on it. A refusal is a
 * vcl::Exception, which the temporary folder answers by moving to a fresh name and the data folder
 * passes on.
 */
#include "platform/PrivateFolder.h"

#include "platform/SafeFile.h"

#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace platform {

namespace {

vcl::Exception refusal(const QString &kind, const QString &path, const QString &why)
{
    return vcl::Exception(QStringLiteral("The %1 %2 cannot be used: %3").arg(kind, path, why));
}

const QString kTemporaryFolder = QStringLiteral("temporary folder");

// The name of the first entry another user owns, or nothing.
QString foreignEntry(int folder, uid_t uid)
{
    // closedir() also closes the descriptor it reads from, so it gets a copy and the caller's
    // stays open.
    const int copy = ::dup(folder);
    DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0)
            ::close(copy);
        // A folder that cannot be listed must not pass as clear, so a name that is not empty is
        // returned and the caller refuses it.
        return QStringLiteral("?");
    }
    QString found;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st {};
        // Links are not followed, so the owner of the link itself counts. An entry that cannot be
        // examined is treated as foreign.
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || isForeignEntry(st, uid)) {
            found = QFile::decodeName(entry->d_name);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

FolderCheck judgePrivateFolder(const struct stat &folder, uid_t uid)
{
    if (!S_ISDIR(folder.st_mode))
        return {FolderVerdict::Refuse, QStringLiteral("it is not a folder")};
    if (folder.st_uid != uid)
        return {FolderVerdict::Refuse, QStringLiteral("it belongs to another user")};
    // The mask covers group, others and the special bits: 0755 leaves 0055 and 02700 leaves 02000,
    // both to be tightened, while 0700 leaves 0.
    if ((folder.st_mode & 07077) != 0)
        return {FolderVerdict::Tighten, {}};
    return {FolderVerdict::Use, {}};
}

bool isForeignEntry(const struct stat &entry, uid_t uid)
{
    return entry.st_uid != uid;
}

QString ensurePrivateFolder(const QString &path, const QString &kind)
{
    const QByteArray native = QFile::encodeName(path);
    // An existing entry of any type is accepted here; the checks below decide about it.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw refusal(kind, path, systemReason(errno));
    // Everything below looks at the folder through one descriptor, so the
    // name cannot be swapped for a link between the check and the change.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved first, because building the message may change errno.
        const int error = errno;
        throw refusal(kind, path, error == ELOOP || error == ENOTDIR ? QStringLiteral("it is not a folder")
                                                               : systemReason(error));
    }
    const uid_t uid = ::getuid();
    struct stat st {};
    // Reasons are collected and thrown after close(), so that a refusal does not leak the
    // descriptor.
    QString refused;
    if (::fstat(fd, &st) != 0) {
        refused = systemReason(errno);
    } else {
        const FolderCheck check = judgePrivateFolder(st, uid);
        if (check.verdict == FolderVerdict::Refuse)
            refused = check.reason;
        else if (check.verdict == FolderVerdict::Tighten && ::fchmod(fd, 0700) != 0)
            refused = systemReason(errno);
        // Closed to others now, nothing more can be planted: what is there
        // already decides.
        else if (const QString entry = foreignEntry(fd, uid); !entry.isEmpty())
            refused = QStringLiteral("it holds \"%1\", which this user does not own").arg(entry);
    }
    ::close(fd);
    if (!refused.isEmpty())
        throw refusal(kind, path, refused);
    return path.endsWith(u'/') ? path : path + u'/';
}

QString PrivateTempFolder::path(const QString &base, const QString &name)
{
    // Once a replacement exists the usual name is not tried again, so the folder does not change
    // back during the run.
    if (m_fallback.isEmpty()) {
        try {
            return ensurePrivateFolder(base + u'/' + name, kTemporaryFolder);
        } catch (const vcl::Exception &) {
            // Taken or spoilt by someone else: the game still needs a folder.
        }
    } else {
        // Makes the replacement again if it was deleted; if it is refused, a new one is made
        // below.
        try {
            return ensurePrivateFolder(m_fallback, kTemporaryFolder);
        } catch (const vcl::Exception &) {
        }
    }
    // mkdtemp writes the chosen name over the X's, so the buffer must be writable and holds the
    // real path afterwards.
    QByteArray pattern = QFile::encodeName(base + u'/' + name + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        throw refusal(kTemporaryFolder, base + u'/' + name, systemReason(errno));
    m_fallback = QFile::decodeName(pattern);
    return ensurePrivateFolder(m_fallback, kTemporaryFolder);
}

QString ensureDataFolder(const QString &path)
{
    // For a path without a closing "/" this is the folder above, which may have ordinary
    // permissions; the last part is left to ensurePrivateFolder(), which makes it with mode 0700.
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        throw refusal(QStringLiteral("data folder"), path, QStringLiteral("its parent folder cannot be made"));
    const QString folder = ensurePrivateFolder(path, QStringLiteral("data folder"));
    // Runs after the check, so nothing is deleted in a folder that was refused.
    removeLeftovers(folder);
    return folder;
}

} // namespace platform
