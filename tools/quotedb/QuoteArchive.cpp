/*
 * Packs the quote text into a ZIP file through minizip, working on a ".part" file that takes the
 * final name only once writing and closing have succeeded.
 */
#include "tools/quotedb/QuoteArchive.h"

#include <QFile>

#include <stdexcept>

#include <zip.h>
#include <zlib.h>

namespace quotedb {

namespace {

[[noreturn]] void fail(const QString &path, const char *what)
{
    throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, QLatin1String(what)).toStdString());
}

} // namespace

void writeQuoteArchive(const QString &path, const QByteArray &text)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    zipFile archive = zipOpen64(QFile::encodeName(part).constData(), APPEND_STATUS_CREATE);
    if (!archive)
        fail(part, "the file cannot be created");
    // A fixed date, so the same quotes always make the same archive.
    zip_fileinfo info{};
    // The month counts from 0, so 5 means June.
    info.tmz_date = {0, 0, 0, 1, 5, 2016};
    bool ok = zipOpenNewFileInZip64(archive, "Quote.txt", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    Z_BEST_COMPRESSION, 0) == ZIP_OK;
    // The length parameter is unsigned, so the text goes out in pieces of at most 1 MiB: 2.5 MiB
    // becomes 1, 1 and 0.5.
    for (qsizetype at = 0; ok && at < text.size(); at += 1 << 20) {
        const auto chunk = unsigned(std::min<qsizetype>(1 << 20, text.size() - at));
        ok = zipWriteInFileInZip(archive, text.constData() + at, chunk) == ZIP_OK;
    }
    // The call stands before "&& ok" so that it also runs after a failed write.
    ok = zipCloseFileInZip(archive) == ZIP_OK && ok;
    ok = zipClose(archive, nullptr) == ZIP_OK && ok;
    if (!ok) {
        QFile::remove(part);
        fail(part, "writing failed");
    }
    // QFile::rename does not overwrite an existing file.
    QFile::remove(path);
    if (!QFile::rename(part, path))
        fail(path, "the finished archive cannot take its name");
}

} // namespace quotedb
