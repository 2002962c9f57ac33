/*
 * Replaces a file in one step and reads a file under checks, both through descriptors. replaceFile
 * builds the new contents under a random name in the same folder and then renames it over the
 * target. readRegularFile opens first and judges by fstat afterwards, so the checks and the reads
 * concern the same file.
 */
#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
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

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
        // remaining 6.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Makes a directory's new entry lasting; a failure here loses nothing that
// the rename has not already made visible, so it is not reported.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool replaceFile(const QString &path, const QByteArray &bytes, mode_t mode, bool sync, FileFailure &failure)
{
    const QByteArray target = QFile::encodeName(path);
    // mkostemp opens O_CREAT | O_EXCL, which never follows a link at the name.
    QByteArray fresh = target + ".XXXXXX";
    const int fd = ::mkostemp(fresh.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return fail(failure, FileFailure::System, systemReason(errno));
    int error = 0;
    // The chain stops at the first failure, so errno still belongs to it. Syncing before the
    // rename keeps a crash from leaving the target's name on data that never reached the disk.
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || (sync && ::fdatasync(fd) != 0))
        error = errno;
    // close can report a delayed write error, which must stop the rename. An earlier error is
    // kept, being the first cause.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(fresh.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(fresh.constData());
        // Uses the saved code, since unlink may have changed errno.
        return fail(failure, FileFailure::System, systemReason(error));
    }
    if (sync)
        syncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
    return true;
}

ReadResult readRegularFile(const QString &path, qint64 maxBytes, bool followLinks, QByteArray &bytes,
                           FileFailure &failure, mode_t *mode)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting for a pipe's writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        const int error = errno;
        // A missing file is no failure here, and the failure record is left as it was.
        if (error == ENOENT)
            return ReadResult::Missing;
        // When links are followed, ELOOP means too many of them on the way, so it is reported as a
        // system error.
        fail(failure, error == ELOOP && !followLinks ? FileFailure::Link : FileFailure::System,
             error == ELOOP && !followLinks ? QStringLiteral("It is a symbolic link.") : systemReason(error));
        return ReadResult::Failed;
    }
    // Closes the descriptor on each way out from here. fail must run before it, as close may
    // change errno.
    const auto done = [fd](ReadResult result) {
        ::close(fd);
        return result;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        fail(failure, FileFailure::System, systemReason(errno));
        return done(ReadResult::Failed);
    }
    if (!S_ISREG(st.st_mode)) {
        fail(failure, FileFailure::NotRegular, QStringLiteral("It is not a regular file."));
        return done(ReadResult::Failed);
    }
    // A file of exactly maxBytes is still accepted.
    if (st.st_size > maxBytes) {
        fail(failure, FileFailure::TooLarge, QStringLiteral("It is larger than %1 bytes.").arg(maxBytes));
        return done(ReadResult::Failed);
    }
    if (mode)
        *mode = st.st_mode & 07777;
    // The size the descriptor gave is all that is read: a file that grows
    // meanwhile is read as it was when it was opened.
    bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(failure, FileFailure::System, systemReason(errno));
            return done(ReadResult::Failed);
        }
        // The file shrank after fstat. If 100 bytes were measured and 60 came, the resize below
        // cuts the buffer to 60 and the result is still Read.
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return done(ReadResult::Read);
}

} // namespace platform
