#include "platform/TZipForge.h"

#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unzip.h>
#include <zlib.h>

namespace platform {

namespace {

constexpr uLong kReadChunk = 256 * 1024;

// What went wrong in our own opening of the file, which minizip cannot tell,
// and the file once it is open.
struct OpenTrouble
{
    int error = 0;
    bool notRegular = false;
    FILE *file = nullptr;
};

// minizip's own opener calls fopen(), which waits forever on a pipe and opens
// devices and folders; this one opens regular files only and keeps errno.
voidpf ZCALLBACK openRegularFile(voidpf opaque, const void *filename, int)
{
    auto *trouble = static_cast<OpenTrouble *>(opaque);
    const int fd = ::open(static_cast<const char *>(filename), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        trouble->error = errno;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        trouble->notRegular = true;
        ::close(fd);
        return nullptr;
    }
    FILE *file = ::fdopen(fd, "rb");
    if (!file) {
        trouble->error = errno;
        ::close(fd);
    }
    trouble->file = file;
    return file;
}

QString openFailure(const QString &path, const OpenTrouble &trouble)
{
    if (trouble.error == ENOENT || trouble.error == ENOTDIR)
        return QStringLiteral("the file does not exist");
    if (trouble.error != 0)
        return QStringLiteral("the file cannot be read (%1)").arg(systemReason(trouble.error));
    if (trouble.notRegular)
        return QStringLiteral("it is not a regular file");
    // minizip found no end of the central directory: tell a cut or damaged
    // archive from a file that never was one by how it begins.
    // Opened as minizip opened it, so a pipe swapped in meanwhile is not waited on.
    OpenTrouble again;
    FILE *file = static_cast<FILE *>(openRegularFile(&again, QFile::encodeName(path).constData(), 0));
    if (!file)
        return again.notRegular ? QStringLiteral("it is not a regular file")
                                : QStringLiteral("the file cannot be read (%1)").arg(systemReason(again.error));
    char head[4] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got == 0)
        return QStringLiteral("the file is empty, not a ZIP archive");
    const QByteArray start(head, qsizetype(got));
    // minizip looks for the directory's end after the first byte, so an
    // archive that is nothing but that end is told apart here.
    if (start == QByteArrayLiteral("PK\x05\x06"))
        return QStringLiteral("the archive is empty (it holds no entries)");
    if (start.startsWith("PK"))
        return QStringLiteral("the archive is damaged or cut short (its directory cannot be read)");
    return QStringLiteral("it is not a ZIP archive");
}

[[noreturn]] void cannotExtract(const QString &entry, const QString &path, const QString &reason)
{
    throw vcl::Exception(
        QStringLiteral("Cannot extract \"%1\" from the archive \"%2\": %3.").arg(entry, path, reason));
}

// Reads an entry's stored bytes, a chunk at a time, from where they begin in
// the archive up to its packed size. They are read here rather than through
// minizip, which takes a packed size marked for Zip64 for 4 GiB and then
// fails at the file's end.
class RawReader
{
public:
    RawReader(FILE *file, ZPOS64_T start, ZPOS64_T packed)
        : m_file(file)
        , m_at(start)
        , m_left(packed)
        , m_chunk(qsizetype(kReadChunk), Qt::Uninitialized)
    {
    }
    // Bytes read, 0 at the end, -1 when the file fails or ends early.
    int next()
    {
        const auto count = size_t(std::min<ZPOS64_T>(m_left, ZPOS64_T(m_chunk.size())));
        if (count == 0)
            return 0;
        if (m_at > ZPOS64_T(std::numeric_limits<off_t>::max()) || ::fseeko(m_file, off_t(m_at), SEEK_SET) != 0
            || std::fread(m_chunk.data(), 1, count, m_file) != count)
            return -1;
        m_at += count;
        m_left -= count;
        return int(count);
    }
    Bytef *data() { return reinterpret_cast<Bytef *>(m_chunk.data()); }

private:
    FILE *m_file;
    ZPOS64_T m_at;
    ZPOS64_T m_left;
    QByteArray m_chunk;
};

// Inflates into exactly `out`; a stream that would give one byte more is
// refused there, so a lying size never makes us hold more than it declared.
QString inflateInto(RawReader &reader, QByteArray &out)
{
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return QStringLiteral("the decompressor cannot start");
    const auto end = qScopeGuard([&stream] { inflateEnd(&stream); });
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    Bytef spare = 0;
    for (;;) {
        if (stream.avail_in == 0) {
            const int got = reader.next();
            if (got < 0)
                return QStringLiteral("its data cannot be read (the archive is cut short or damaged)");
            if (got == 0)
                return QStringLiteral("its data ends early (the entry is damaged)");
            stream.next_in = reader.data();
            stream.avail_in = uInt(got);
        }
        if (stream.avail_out == 0) {
            stream.next_out = &spare;
            stream.avail_out = 1;
        }
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (stream.total_out > uLong(out.size()))
            return QStringLiteral("it inflates past the size it declares (a damaged or crafted entry)");
        if (status == Z_STREAM_END)
            break;
        if (status != Z_OK && status != Z_BUF_ERROR)
            return QStringLiteral("its compressed data is damaged");
    }
    if (stream.total_out != uLong(out.size()))
        return QStringLiteral("its data is shorter than it declares (the entry is damaged)");
    return {};
}

QString copyStored(RawReader &reader, QByteArray &out)
{
    qsizetype filled = 0;
    for (;;) {
        const int got = reader.next();
        if (got < 0)
            return QStringLiteral("its data cannot be read (the archive is cut short or damaged)");
        if (got == 0)
            break;
        if (got > out.size() - filled)
            return QStringLiteral("its data is longer than it declares (the entry is damaged)");
        std::memcpy(out.data() + filled, reader.data(), size_t(got));
        filled += got;
    }
    if (filled != out.size())
        return QStringLiteral("its data ends early (the entry is damaged)");
    return {};
}

constexpr ZPOS64_T kZip64Marker = 0xFFFFFFFF;

// The system's minizip leaves an entry's Zip64 values unread on 64-bit Linux
// and hands over the marker FFFFFFFF instead. The entry's Zip64 field holds
// the real ones, 8 bytes each, for exactly the values marked, in the order
// size, packed size, place of the entry's header. Fills the marked sizes in
// `info`; false when the field is missing or short. `goesOn` tells whether
// the field holds more after the marked sizes: the place of a header that
// lies past 4 GiB into the archive, where minizip does not find it.
bool readZip64Field(unzFile archive, unz_file_info64 &info, bool &goesOn)
{
    QByteArray extra(qsizetype(info.size_file_extra), Qt::Uninitialized);
    if (extra.isEmpty()
        || unzGetCurrentFileInfo64(archive, nullptr, nullptr, 0, extra.data(), uLong(extra.size()), nullptr, 0) != UNZ_OK)
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(extra.constData());
    const auto little = [bytes](qsizetype at, int count) {
        ZPOS64_T value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | bytes[at + i];
        return value;
    };
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const ZPOS64_T id = little(at, 2);
        const auto length = qsizetype(little(at + 2, 2));
        at += 4;
        if (length > extra.size() - at)
            return false;
        if (id == 0x0001) {
            qsizetype used = 0;
            for (ZPOS64_T *value : {&info.uncompressed_size, &info.compressed_size}) {
                if (*value != kZip64Marker)
                    continue;
                if (length - used < 8)
                    return false;
                *value = little(at + used, 8);
                used += 8;
            }
            goesOn = length - used >= 8;
            return true;
        }
        at += length;
    }
    return false;
}

// Why the entry's directory record alone forbids reading it, or empty.
QString refusal(const unz_file_info64 &info)
{
    if (info.flag & 1)
        return QStringLiteral("the entry is encrypted");
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return QStringLiteral("the entry uses a compression method that cannot be read (%1)").arg(info.compression_method);
    const auto size = info.uncompressed_size;
    if (size > ZPOS64_T(TZipForge::MaxEntrySize))
        return QStringLiteral("the entry is too large (%1 bytes; at most %2 are read)")
            .arg(size)
            .arg(TZipForge::MaxEntrySize);
    // compressed_size is below size here, so the product cannot overflow.
    if (size > ZPOS64_T(TZipForge::RatioCheckedFrom) && info.compressed_size < size
        && size > info.compressed_size * ZPOS64_T(TZipForge::MaxRatio))
        return QStringLiteral("the entry is refused: it would inflate %1 bytes to %2, far more than any text packs")
            .arg(info.compressed_size)
            .arg(size);
    if (info.compression_method == 0 && info.compressed_size != size)
        return QStringLiteral("its stored and declared sizes differ (the entry is damaged)");
    return {};
}

} // namespace

TZipForge::~TZipForge()
{
    if (m_archive)
        unzClose(static_cast<unzFile>(m_archive));
}

void TZipForge::OpenArchive()
{
    if (m_archive)
        return;
    OpenTrouble trouble;
    zlib_filefunc64_def files{};
    fill_fopen64_filefunc(&files);
    files.zopen64_file = &openRegularFile;
    files.opaque = &trouble;
    const QByteArray path = QFile::encodeName(FileName);
    unzFile archive = FileName.isEmpty() ? nullptr : unzOpen2_64(path.constData(), &files);
    if (!archive) {
        const QString reason = FileName.isEmpty() ? QStringLiteral("no file name is set") : openFailure(FileName, trouble);
        throw vcl::Exception(QStringLiteral("Cannot open the archive \"%1\": %2.").arg(FileName, reason));
    }
    m_archive = archive;
    m_file = trouble.file;
    m_openName = FileName;
}

QByteArray TZipForge::ExtractToBytes(const QString &entryName)
{
    if (!m_archive)
        cannotExtract(entryName, FileName, QStringLiteral("the archive is not open"));
    auto *archive = static_cast<unzFile>(m_archive);
    const int found = unzLocateFile(archive, entryName.toUtf8().constData(), 2);
    if (found == UNZ_END_OF_LIST_OF_FILE)
        cannotExtract(entryName, m_openName, QStringLiteral("the archive holds no entry of that name"));
    unz_file_info64 info{};
    if (found != UNZ_OK || unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        cannotExtract(entryName, m_openName, QStringLiteral("the archive's directory is damaged"));
    const bool sizesMarked = info.uncompressed_size == kZip64Marker || info.compressed_size == kZip64Marker;
    bool fieldGoesOn = false;
    if (sizesMarked && !readZip64Field(archive, info, fieldGoesOn))
        cannotExtract(entryName, m_openName, QStringLiteral("its Zip64 sizes cannot be read (the archive is damaged)"));
    const QString refused = refusal(info);
    if (!refused.isEmpty())
        cannotExtract(entryName, m_openName, refused);

    int method = 0;
    int level = 0;
    // Raw: minizip hands over the stored bytes and we inflate them ourselves,
    // so the declared size bounds what is ever inflated.
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) {
        if (!sizesMarked) {
            unz_file_info64 unmarked = info;
            readZip64Field(archive, unmarked, fieldGoesOn);
        }
        // No archive this program reads is that large.
        if (fieldGoesOn)
            cannotExtract(entryName, m_openName, QStringLiteral("it lies past 4 GiB into the archive, which is not read"));
        cannotExtract(entryName, m_openName, QStringLiteral("its header does not match the archive's directory (the archive is damaged)"));
    }
    const auto close = qScopeGuard([archive] { unzCloseCurrentFile(archive); });
    QByteArray bytes(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    RawReader reader(static_cast<FILE *>(m_file), unzGetCurrentFileZStreamPos64(archive), info.compressed_size);
    const QString failed = method == Z_DEFLATED ? inflateInto(reader, bytes) : copyStored(reader, bytes);
    if (!failed.isEmpty())
        cannotExtract(entryName, m_openName, failed);
    const uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()), size_t(bytes.size()));
    if (!ExtractCorruptedFiles && crc != info.crc)
        cannotExtract(entryName, m_openName, QStringLiteral("its checksum does not match (the entry is damaged)"));
    return bytes;
}

} // namespace platform
