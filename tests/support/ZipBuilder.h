/*
 * Turns a list of entries into the bytes of one archive in memory, which a separate call can save
 * to disk. Each entry holds its real data beside optional overrides; assembling takes an override
 * where one is set and otherwise derives the value from the data. Headers and bodies go into one
 * buffer while the directory records gather in a second, which is appended when all entries are
 * written. Nothing checks that the overrides agree with the data.
 */
#pragma once

// Writes small ZIP archives byte by byte, so a test can also make the damaged
// and lying ones that no archiver writes: any declared size or checksum can
// be set apart from the data that follows.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include <zlib.h>

namespace testzip {

// The setters return the entry itself, so they chain: Entry("a", "x").notPacked().declaringCrc(0)
// stores one plain byte under a checksum of 0.
struct Entry
{
    Entry(QByteArray entryName, QByteArray entryData = {})
        : name(std::move(entryName))
        , data(std::move(entryData))
    {
    }
    Entry &notPacked() { deflate = false; return *this; }
    Entry &declaringCrc(quint32 value) { crc = value; return *this; }
    Entry &declaringSize(quint32 value) { uncompressedSize = value; return *this; }
    Entry &writing(QByteArray bytes) { stored = std::move(bytes); return *this; }
    Entry &withFlags(quint16 value) { flags = value; return *this; }
    Entry &declaringMethod(quint16 value) { method = value; return *this; }

    QByteArray name;
    QByteArray data;
    bool deflate = true;
    std::optional<quint32> crc;              // declared checksum, else the real one
    std::optional<quint32> uncompressedSize; // declared, else the real one
    std::optional<QByteArray> stored;        // the bytes written, else the packed data
    quint16 flags = 0;
    std::optional<quint16> method;           // declared method, else 0 or 8
};

// Negative window bits make zlib write a bare deflate stream without its own header and trailer,
// the form a ZIP entry holds. deflateBound gives the worst-case size, so one Z_FINISH call has
// room for the whole stream; the buffer is then cut to the bytes produced.
inline QByteArray rawDeflate(const QByteArray &data)
{
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&s, uLong(data.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.truncate(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

// Low byte first, as ZIP stores its numbers; bits above the lowest 16 are dropped.
inline void put16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// Low half first, so 0x04034b50 becomes the bytes 50 4b 03 04.
inline void put32(QByteArray &b, quint32 v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline QByteArray build(const std::vector<Entry> &entries)
{
    QByteArray out, directory;
    for (const Entry &e : entries) {
        const QByteArray body = e.stored ? *e.stored : (e.deflate ? rawDeflate(e.data) : e.data);
        // The default checksum and size describe data, not body, so they stay the same when
        // writing() puts other bytes in the archive.
        const quint32 crc = e.crc ? *e.crc
                                  : quint32(crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size())));
        const quint32 size = e.uncompressedSize ? *e.uncompressedSize : quint32(e.data.size());
        // declaringMethod() changes only this number; whether the data is packed still depends on
        // deflate.
        const quint16 method = e.method ? *e.method : (e.deflate ? 8 : 0);
        // Taken before the header is appended, because the directory record must point at the
        // start of this entry.
        const quint32 offset = quint32(out.size());
        // The local header and the directory record share these fields, so both declare the same
        // values. The packed size has no override: it is the true length of body.
        auto common = [&](QByteArray &b) {
            put16(b, 20);                 // version needed
            put16(b, e.flags);
            put16(b, method);
            put32(b, 0x21000000);         // time and date, 1996-08-01
            put32(b, crc);
            put32(b, quint32(body.size()));
            put32(b, size);
            put16(b, quint32(e.name.size()));
            put16(b, 0);                  // extra field
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name;
        out += body;

        put32(directory, 0x02014b50);
        put16(directory, 20);             // made by
        common(directory);
        put16(directory, 0);              // comment
        put16(directory, 0);              // disk
        put16(directory, 0);              // internal attributes
        put32(directory, 0);              // external attributes
        put32(directory, offset);
        directory += e.name;
    }
    // Read before the directory is appended, or it would point past the directory's end.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test archive %s", qPrintable(path));
}

} // namespace testzip
