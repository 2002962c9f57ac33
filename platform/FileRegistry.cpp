#include "platform/FileRegistry.h"

#include "platform/RegistryFile.h"
#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

// A lock held longer than this by a live program is waited out no further.
constexpr int kLockWaitMs = 10000;

// Makes the folder and its parents; 0 or the errno of the first failure.
int makeFolders(const QString &path)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path) {
        if (const int error = makeFolders(parent))
            return error;
    }
    if (::mkdir(native.constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

} // namespace

FileRegistry::FileRegistry(QString filePath)
    : m_filePath(std::move(filePath))
{
}

void FileRegistry::writeString(const QString &key, const QString &name, const QString &value)
{
    const auto refuse = [this](const QString &reason) {
        return vcl::Exception(QStringLiteral("Error creating system registry entry\n%1: %2").arg(m_filePath, reason));
    };
    if (const int error = makeFolders(QFileInfo(m_filePath).absolutePath()))
        throw refuse(systemReason(error));

    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            throw refuse(QStringLiteral("Another program holds its lock file."));
        case QLockFile::PermissionError:
            throw refuse(QStringLiteral("Its lock file cannot be made: permission denied."));
        case QLockFile::NoError:
        case QLockFile::UnknownError:
            break;
        }
        throw refuse(QStringLiteral("Its lock file cannot be made."));
    }

    QByteArray bytes;
    FileFailure failure;
    mode_t mode = 0600;
    switch (readRegularFile(m_filePath, kMaxHiveBytes, false, bytes, failure, &mode)) {
    case ReadResult::Failed:
        throw refuse(failure.kind == FileFailure::TooLarge
                         ? QStringLiteral("It is larger than 1 MiB, so it is left as it is.")
                         : failure.reason);
    case ReadResult::Missing:
    case ReadResult::Read:
        break;
    }
    RegistryFile hive = RegistryFile::parse(bytes);
    hive.setString(key, name, value);
    const auto after = hive.serialize();
    // A file that already holds the value stays as it is, as long as it could
    // be written: rewriting it would only wait for the disk, at every start.
    const QFileInfo file(m_filePath);
    if (after == bytes && file.isWritable() && QFileInfo(file.absolutePath()).isWritable())
        return;
    if (!replaceFile(m_filePath, after, mode, true, failure))
        throw refuse(failure.reason);
}

} // namespace platform
