#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

// The result is false every time, so a caller can record the failure and return in one statement.
bool fail(FileFailure &failure, FileFailure::Kind kind, QString reason)
{
    failure = FileFailure{kind, std::move(reason)};
    return false;
}

QByteArray freshName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = kTemporaryPrefix;
    for (int i = 0; i < 10; ++i)
        name += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

} // namespace

FileReplacer::FileReplacer(QString path)
    : m_folderPath(QFile::encodeName(QFileInfo(path).absolutePath()))
    , m_target(QFile::encodeName(QFileInfo(path).fileName()))
{
}

FileReplacer::FileReplacer(int folder, QByteArray name)
    : m_target(std::move(name))
    , m_folder(folder)
{
}

FileReplacer::~FileReplacer()
{
    discard();
    if (m_ownsFolder && m_folder >= 0)
        ::close(m_folder);
}

void FileReplacer::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_named.isEmpty())
        ::unlinkat(m_folder, m_named.constData(), 0);
    m_named.clear();
}

bool FileReplacer::open(FileFailure &failure)
{
    discard();
    // Everything after this happens in the folder opened here, so the name
    // of the folder cannot be swapped in between.
    if (m_folder < 0) {
        m_folder = ::open(m_folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0)
            return fail(failure, FileFailure::System, systemReason(errno));
        m_ownsFolder = true;
    }
    m_fd = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd >= 0)
        return true;
    if (errno != EOPNOTSUPP && errno != EISDIR)
        return fail(failure, FileFailure::System, systemReason(errno));
    // O_CREAT | O_EXCL never follows a link at the name; one planted there
    // only means another name is tried.
    for (int attempt = 0; attempt < 8 && m_fd < 0; ++attempt) {
        const QByteArray name = freshName();
        m_fd = ::openat(m_folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            m_named = name;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        return fail(failure, FileFailure::System, systemReason(errno));
    return true;
}

bool FileReplacer::write(const char *data, qsizetype size, FileFailure &failure)
{
    return writeAt(-1, data, size, failure);
}

bool FileReplacer::writeAt(qint64 offset, const char *data, qsizetype size, FileFailure &failure)
{
    // A negative offset appends at the file's current end.
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(m_fd, data, size_t(size)) : ::pwrite(m_fd, data, size_t(size), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(failure, FileFailure::System, systemReason(errno));
        }
        data += n;
        size -= n;
        if (offset >= 0)
            offset += n;
    }
    return true;
}

bool FileReplacer::resize(qint64 size, FileFailure &failure)
{
    if (::ftruncate(m_fd, off_t(size)) != 0)
        return fail(failure, FileFailure::System, systemReason(errno));
    return true;
}

bool FileReplacer::commit(mode_t mode, bool sync, FileFailure &failure)
{
    if (m_fd < 0)
        return fail(failure, FileFailure::System, systemReason(EBADF));
    int error = 0;
    if (::fchmod(m_fd, mode) != 0 || (sync && ::fdatasync(m_fd) != 0))
        error = errno;
    if (error == 0 && m_named.isEmpty()) {
        // An anonymous file gets a fresh name of its own first; linkat never
        // replaces an entry, so a link planted at that name only means
        // another name is tried.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < 8 && m_named.isEmpty(); ++attempt) {
            const QByteArray name = freshName();
            if (::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_named = name;
            else if (errno != EEXIST)
                break;
        }
        if (m_named.isEmpty())
            error = errno ? errno : EEXIST;
    }
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    if (error == 0 && ::renameat(m_folder, m_named.constData(), m_folder, m_target.constData()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        return fail(failure, FileFailure::System, systemReason(error));
    }
    m_named.clear();
    // Makes the folder's new entry lasting; a failure here loses nothing that
    // the rename has not already made visible, so it is not reported.
    if (sync)
        ::fsync(m_folder);
    return true;
}

bool replaceFile(const QString &path, const QByteArray &bytes, mode_t mode, bool sync, FileFailure &failure)
{
    FileReplacer file(path);
    return file.open(failure) && file.write(bytes.constData(), bytes.size(), failure)
           && file.commit(mode, sync, failure);
}

void removeLeftovers(const QString &folder, int minimumAgeSeconds)
{
    const QByteArray native = QFile::encodeName(folder);
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const time_t now = ::time(nullptr);
    const size_t prefix = std::strlen(kTemporaryPrefix);
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTemporaryPrefix, prefix) != 0)
            continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::getuid() || now - st.st_mtime < minimumAgeSeconds)
            continue;
        ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

bool isRegularFile(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

Entry entryAt(const QString &path, mode_t *mode)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Entry::Missing;
    if (S_ISLNK(st.st_mode))
        return Entry::Link;
    if (!S_ISREG(st.st_mode))
        return Entry::Other;
    if (mode)
        *mode = st.st_mode & 07777;
    return Entry::Regular;
}

bool isFolder(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Opens a regular file of at most `maxBytes` for reading and checks it on the
// open descriptor; -1 with `result` set when it is missing or refused.
int openRegular(const QString &path, qint64 maxBytes, bool followLinks, FileFailure &failure, ReadResult &result,
                struct stat &st)
{
    const QByteArray native = QFile::encodeName(path);
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(native.constData(), flags);
    result = ReadResult::Failed;
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            result = ReadResult::Missing;
        else if (error == ELOOP && !followLinks)
            fail(failure, FileFailure::Link, QStringLiteral("It is a symbolic link."));
        else
            fail(failure, FileFailure::System, systemReason(error));
        return -1;
    }
    if (::fstat(fd, &st) != 0)
        fail(failure, FileFailure::System, systemReason(errno));
    else if (!S_ISREG(st.st_mode))
        fail(failure, FileFailure::NotRegular, QStringLiteral("It is not a regular file."));
    else if (st.st_size > maxBytes)
        fail(failure, FileFailure::TooLarge, QStringLiteral("It is larger than %1 bytes.").arg(maxBytes));
    else
        return fd;
    ::close(fd);
    return -1;
}

// Reads up to `size` bytes, fewer only at the file's end; -1 on error.
qsizetype readSome(int fd, char *data, qsizetype size, FileFailure &failure)
{
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size_t(size - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(failure, FileFailure::System, systemReason(errno));
            return -1;
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

} // namespace

ReadResult readRegularFile(const QString &path, qint64 maxBytes, bool followLinks, QByteArray &bytes,
                           FileFailure &failure, mode_t *mode)
{
    ReadResult result;
    struct stat st {};
    const int fd = openRegular(path, maxBytes, followLinks, failure, result, st);
    if (fd < 0)
        return result;
    if (mode)
        *mode = st.st_mode & 07777;
    // The size the descriptor gave is all that is read: a file that grows
    // meanwhile is read as it was when it was opened.
    bytes.resize(qsizetype(st.st_size));
    const qsizetype got = readSome(fd, bytes.data(), bytes.size(), failure);
    ::close(fd);
    if (got < 0)
        return ReadResult::Failed;
    bytes.resize(got);
    return ReadResult::Read;
}

ReadResult copyRegularFile(const QString &from, qint64 maxBytes, bool followLinks, FileReplacer &to,
                           FileFailure &failure)
{
    ReadResult result;
    struct stat st {};
    const int fd = openRegular(from, maxBytes, followLinks, failure, result, st);
    if (fd < 0)
        return result;
    QByteArray chunk(qsizetype(1) << 20, Qt::Uninitialized);
    qint64 left = st.st_size;
    result = ReadResult::Read;
    while (left > 0) {
        const qsizetype got = readSome(fd, chunk.data(), qsizetype(std::min<qint64>(left, chunk.size())), failure);
        if (got < 0 || (got > 0 && !to.write(chunk.constData(), got, failure))) {
            result = ReadResult::Failed;
            break;
        }
        if (got == 0)
            break;
        left -= got;
    }
    ::close(fd);
    return result;
}

} // namespace platform
