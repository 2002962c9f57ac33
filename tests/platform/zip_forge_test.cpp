/*
 * Checks how TZipForge opens an archive and extracts entries into memory, and the exact message it
 * raises for each failure. Each test writes its archives into a temporary folder, either with the
 * shared ZIP builder, byte by byte for Zip64 forms, or with the zip tool. A path is set in
 * FileName, OpenArchive() reads the directory, and only then can ExtractToBytes() find an entry by
 * name. Errors about the whole file come from opening, errors about one entry from extracting, and
 * the latter leave the archive open.
 */
#include "platform/TZipForge.h"
#include "platform/vcl/Exception.h"
#include "tests/support/ZipBuilder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::TZipForge;

namespace {

// Mixes a tab, CRLF and a bare LF, so a reader that changed line ends would be noticed.
const QByteArray kText = QByteArrayLiteral("First quote\tAuthor\r\nSecond quote\n");

// Each byte value from 0 to 255, forty times over: 10240 bytes, with zeros that would end a C
// string early.
QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b.repeated(40);
}

// Words drawn by a counter: text that packs as text does, a few times over.
QByteArray ordinaryText(qsizetype size)
{
    QByteArray b;
    // A fixed start value gives the same text on each run. The unsigned arithmetic is meant to
    // wrap at 32 bits.
    quint32 x = 7;
    while (b.size() < size) {
        x = x * 1103515245u + 12345u;
        // The low eight bits are dropped because they repeat soonest in this kind of generator. A
        // line ends when three particular bits are all zero, about once in eight words.
        b += QByteArray::number(x >> 8, 36) + ((x & 0x70) ? ' ' : '\n');
    }
    // The last word may run past the requested size.
    b.truncate(size);
    return b;
}

// One temporary folder per case, deleted with its content when the object goes out of scope.
struct Folder
{
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // QDir::System is needed to list pipes, which one of the failure cases creates.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System); }
    QString archive(const std::vector<testzip::Entry> &entries, const char *name = "Quote.db") const
    {
        testzip::write(path(name), testzip::build(entries));
        return path(name);
    }
};

// The message of the error f raises, as text GoogleTest prints.
std::string errorOf(const std::function<void()> &f)
{
    // Only the program's own exception is caught; any other type passes through and fails the
    // test. The text for no error equals no expected message, so a missing error shows up in the
    // comparison.
    try {
        f();
    } catch (const vcl::Exception &e) {
        return e.message().toStdString();
    }
    return "<no error>";
}

// What the directory's Zip64 field of the entry holds.
enum class Field {
    Whole,     // the real value of each marked size
    Missing,   // no field at all
    Short,     // the size only, also where the packed size is marked
    BothSizes, // both sizes, also where only the size is marked
    WithPlace, // the marked sizes and then the header's place, marked too
};

// "Quote.txt" as a Zip64 writer leaves it: FFFFFFFF in the directory for the
// size, and for the packed size too when `markPacked`, the real ones in the
// entry's Zip64 field.
QByteArray zip64Archive(const QByteArray &data, bool deflate, bool markPacked, Field kept = Field::Whole)
{
    using testzip::put16;
    using testzip::put32;
    // The low half goes first, because ZIP stores its numbers with the lowest byte in front.
    const auto put64 = [](QByteArray &b, quint64 v) {
        put32(b, quint32(v));
        put32(b, quint32(v >> 32));
    };
    const QByteArray name = "Quote.txt";
    const QByteArray body = deflate ? testzip::rawDeflate(data) : data;
    // ZIP keeps the checksum of the unpacked data, so it is taken from data and not from body.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    QByteArray localField, field;
    // Field number 1 is Zip64's. In the entry's own header it holds both sizes, 16 bytes, whatever
    // the directory's field is made to hold.
    put16(localField, 1);
    put16(localField, 16);
    put64(localField, quint64(data.size()));
    put64(localField, quint64(body.size()));
    if (kept != Field::Missing) {
        // The packed size is written when it is marked, unless the case is Short, and for
        // BothSizes even when it is not marked.
        const bool packedKept = (markPacked && kept != Field::Short) || kept == Field::BothSizes;
        put16(field, 1);
        // The length has to fit what follows: 8 for the size alone, 16 with the packed size, 24
        // with the header's place as well.
        put16(field, 8 + (packedKept ? 8 : 0) + (kept == Field::WithPlace ? 8 : 0));
        // The order is fixed by the format as size, packed size, place. A reader can tell the
        // values apart only by which ones are marked.
        put64(field, quint64(data.size()));
        if (packedKept)
            put64(field, quint64(body.size()));
        if (kept == Field::WithPlace)
            put64(field, 0);
    }
    // The run of fields that the entry's header and its directory record have in common. Each
    // caller writes its own signature first, and the directory adds the version that made it.
    const auto header = [&](QByteArray &b, quint32 packedSize, const QByteArray &extra) {
        put16(b, 45);                     // version needed: Zip64
        put16(b, 0);
        // 8 is deflate and 0 is stored.
        put16(b, deflate ? 8 : 0);
        put32(b, 0x21000000);
        put32(b, crc);
        put32(b, packedSize);
        put32(b, 0xFFFFFFFFu);
        put16(b, quint32(name.size()));
        put16(b, quint32(extra.size()));
    };
    QByteArray out;
    put32(out, 0x04034b50);
    header(out, 0xFFFFFFFFu, localField);
    out += name + localField + body;
    QByteArray directory;
    put32(directory, 0x02014b50);
    put16(directory, 45);                 // made by
    header(directory, markPacked ? 0xFFFFFFFFu : quint32(body.size()), field);
    for (int i = 0; i < 3; ++i)
        put16(directory, 0);              // comment, disk, internal attributes
    put32(directory, 0);                  // external attributes
    put32(directory, kept == Field::WithPlace ? 0xFFFFFFFFu : 0);   // the local header's place
    directory += name + field;
    // Taken before the directory is appended, since the end record must say where it begins.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    // An ordinary end record: one entry, no comment. Only the entry is in Zip64 form here, not the
    // archive's end.
    put32(out, 0x06054b50);
    put32(out, 0);
    put16(out, 1);
    put16(out, 1);
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

} // namespace

TEST(TZipForge, ExtractsStoredAndDeflatedEntriesByNameWhateverTheirCase)
{
    Folder f;
    const QByteArray big = ordinaryText(3 * 1024 * 1024);
    TZipForge zip;
    // Another entry comes first, so taking the first one instead of searching by name would fail.
    zip.FileName = f.archive({{"Other.txt", "not this one"},
                              {"Quote.txt", kText},
                              testzip::Entry("bytes.bin", allBytes()).notPacked(),
                              {"empty.txt"},
                              testzip::Entry("empty-stored.txt").notPacked(),
                              {"big.txt", big}});
    EXPECT_FALSE(zip.isOpen());
    zip.OpenArchive();
    EXPECT_TRUE(zip.isOpen());
    EXPECT_EQ(zip.ExtractToBytes(QStringLiteral("Quote.txt")), kText);
    EXPECT_EQ(zip.ExtractToBytes(QStringLiteral("QUOTE.TXT")), kText);
    // Large contents are compared inside EXPECT_TRUE, so a failure does not print them in full.
    EXPECT_TRUE(zip.ExtractToBytes(QStringLiteral("bytes.bin")) == allBytes());
    // An empty entry is a valid result and not an error; an exception here would fail the test.
    EXPECT_EQ(zip.ExtractToBytes(QStringLiteral("empty.txt")), QByteArray());
    EXPECT_EQ(zip.ExtractToBytes(QStringLiteral("empty-stored.txt")), QByteArray());
    EXPECT_TRUE(zip.ExtractToBytes(QStringLiteral("big.txt")) == big);
}

TEST(TZipForge, TakesTheSizesOfAZip64EntryFromItsZip64Field)
{
    const QByteArray text = ordinaryText(5000);
    for (const bool deflate : {true, false}) {
        for (const bool markPacked : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, packed size %2")
                             .arg(deflate ? u"deflated" : u"stored", markPacked ? u"marked" : u"plain")
                             .toStdString());
            Folder f;
            TZipForge zip;
            zip.FileName = f.path("Quote.db");
            // More after the entry than minizip's own reads take at once, and less.
            for (const qsizetype tail : {0, 40000}) {
                // The extra bytes lie behind the end record, which therefore has to be searched
                // for backwards. 40000 is within the 65535 bytes that an archive comment may take.
                testzip::write(zip.FileName, zip64Archive(text, deflate, markPacked) + QByteArray(tail, 'x'));
                // A new object for each archive, because one that is already open stays with the
                // file it holds.
                TZipForge fresh;
                fresh.FileName = zip.FileName;
                fresh.OpenArchive();
                EXPECT_EQ(fresh.ExtractToBytes(QStringLiteral("Quote.txt")), text) << "tail " << tail;
            }
            // Some writers keep both sizes in the field whichever is marked.
            testzip::write(zip.FileName, zip64Archive(text, deflate, markPacked, Field::BothSizes));
            TZipForge lenient;
            lenient.FileName = zip.FileName;
            lenient.OpenArchive();
            EXPECT_EQ(lenient.ExtractToBytes(QStringLiteral("Quote.txt")), text) << "both sizes kept";
        }
    }

    // In these archives the directory can be read but the entry cannot be used. The cap is 64 *
    // 1024 * 1024 = 67108864 bytes, and the last case is one byte over it.
    const struct
    {
        const char *what;
        QByteArray archive;
        const char *reason;
    } refused[] = {
        {"no Zip64 field", zip64Archive(text, true, false, Field::Missing),
         "its Zip64 sizes cannot be read (the archive is damaged)"},
        {"packed size marked, not in the field", zip64Archive(text, true, true, Field::Short),
         "its Zip64 sizes cannot be read (the archive is damaged)"},
        {"the header's place marked", zip64Archive(text, true, true, Field::WithPlace),
         "it lies past 4 GiB into the archive, which is not read"},
        {"a size past the cap", zip64Archive(QByteArray(TZipForge::MaxEntrySize + 1, 'q'), false, true),
         "the entry is too large (67108865 bytes; at most 67108864 are read)"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        Folder f;
        TZipForge zip;
        zip.FileName = f.path("Quote.db");
        testzip::write(zip.FileName, c.archive);
        // Called outside errorOf() because opening has to succeed; the error belongs to the entry
        // and may appear only on extraction.
        zip.OpenArchive();
        EXPECT_EQ(errorOf([&zip] { zip.ExtractToBytes(QStringLiteral("Quote.txt")); }),
                  QStringLiteral("Cannot extract \"Quote.txt\" from the archive \"%1\": %2.")
                      .arg(zip.FileName, QLatin1String(c.reason))
                      .toStdString());
    }
}

// Info-ZIP's zip with -fz writes every entry in Zip64 form: the size marked
// in the directory, both sizes marked in the entry's own header.
TEST(TZipForge, ReadsWhatInfoZipWritesWithZip64Forced)
{
    const QString zipTool = QStandardPaths::findExecutable(QStringLiteral("zip"));
    ASSERT_FALSE(zipTool.isEmpty()) << "Info-ZIP's zip is missing (the zip package)";
    const QByteArray text = ordinaryText(300000);
    Folder f;
    testzip::write(f.path("Quote.txt"), text);
    const struct
    {
        const char *what;
        QStringList arguments;
        QString entry;
        bool fromInput;
    } cases[] = {
        {"deflated", {QStringLiteral("-fz"), QStringLiteral("deflated.db"), QStringLiteral("Quote.txt")},
         QStringLiteral("Quote.txt"), false},
        {"stored", {QStringLiteral("-fz"), QStringLiteral("-0"), QStringLiteral("stored.db"), QStringLiteral("Quote.txt")},
         QStringLiteral("Quote.txt"), false},
        // Read from a pipe, the entry's sizes are known only after its data.
        {"streamed", {QStringLiteral("-fz"), QStringLiteral("streamed.db"), QStringLiteral("-")}, QStringLiteral("-"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess zip;
        // Running in the folder lets the file be named without a path, so the entry is called just
        // "Quote.txt".
        zip.setWorkingDirectory(f.dir.path());
        // The tool gets either the text to pack or an empty input, never the input of the test run
        // itself.
        zip.setStandardInputFile(c.fromInput ? f.path("Quote.txt") : QProcess::nullDevice());
        zip.start(zipTool, QStringList{QStringLiteral("-q")} + c.arguments);
        // False if the tool did not start or ran past 30 seconds; the exit code means something
        // only once it has finished.
        ASSERT_TRUE(zip.waitForFinished(30000));
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
        TZipForge forge;
        // In each case the archive is the last argument but one. For the stored case, with four
        // arguments, that is index 2.
        forge.FileName = f.dir.filePath(c.arguments.at(c.arguments.size() - 2));
        forge.OpenArchive();
        EXPECT_TRUE(forge.ExtractToBytes(c.entry) == text);
    }
}

TEST(TZipForge, StaysWithTheArchiveItOpened)
{
    Folder f;
    TZipForge zip;
    zip.FileName = f.archive({{"Quote.txt", "one"}}, "a.db");
    zip.OpenArchive();
    zip.FileName = f.archive({{"Quote.txt", "two"}}, "b.db");
    zip.OpenArchive();
    // The second OpenArchive() did nothing, as an archive was open already: the content is that of
    // a.db although FileName now names b.db.
    EXPECT_EQ(zip.ExtractToBytes(QStringLiteral("Quote.txt")), "one");
    // Rewriting the file it holds open changes nothing for it either.
    f.archive({{"Quote.txt", "three"}}, "a.db");
    EXPECT_TRUE(zip.isOpen());
}

TEST(TZipForge, ReportsEveryFileItCannotOpenAndCreatesNothing)
{
    // make prepares the file in the folder it is given and returns its path. It runs inside the
    // loop, so no case sees another's files.
    struct Case { const char *what; std::function<QString(Folder &)> make; const char *reason; };
    const QByteArray good = testzip::build({{"Quote.txt", ordinaryText(5000)}});
    const Case cases[] = {
        {"missing", [](Folder &f) { return f.path("Quote.db"); }, "the file does not exist"},
        {"in a missing folder", [](Folder &f) { return f.path("nowhere/Quote.db"); }, "the file does not exist"},
        {"a folder", [](Folder &f) { QDir(f.dir.path()).mkdir(QStringLiteral("Quote.db")); return f.path("Quote.db"); },
         "it is not a regular file"},
        {"a pipe", [](Folder &f) { ::mkfifo(QFile::encodeName(f.path("Quote.db")).constData(), 0600); return f.path("Quote.db"); },
         "it is not a regular file"},
        {"empty", [](Folder &f) { testzip::write(f.path("Quote.db"), {}); return f.path("Quote.db"); },
         "the file is empty, not a ZIP archive"},
        {"text", [](Folder &f) { testzip::write(f.path("Quote.db"), kText.repeated(20)); return f.path("Quote.db"); },
         "it is not a ZIP archive"},
        {"cut in half", [good](Folder &f) { testzip::write(f.path("Quote.db"), good.left(good.size() / 2)); return f.path("Quote.db"); },
         "the archive is damaged or cut short (its directory cannot be read)"},
        {"an archive of no entries", [](Folder &f) { testzip::write(f.path("Quote.db"), testzip::build({})); return f.path("Quote.db"); },
         "the archive is empty (it holds no entries)"},
        {"directory end overwritten", [good](Folder &f) {
             // A copy, because the captured bytes are constant inside the lambda.
             QByteArray b = good;
             // An end record without a comment is 22 bytes long, so this spoils the first letter
             // of its signature and the directory can no longer be found.
             b[b.size() - 22] = 'X';
             testzip::write(f.path("Quote.db"), b);
             return f.path("Quote.db"); },
         "the archive is damaged or cut short (its directory cannot be read)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        TZipForge zip;
        zip.FileName = c.make(f);
        // Listed after the case has made its file and before the attempt to open it, so any
        // difference later was caused by OpenArchive().
        const QStringList before = f.entries();
        EXPECT_EQ(errorOf([&zip] { zip.OpenArchive(); }),
                  QStringLiteral("Cannot open the archive \"%1\": %2.").arg(zip.FileName, QLatin1String(c.reason)).toStdString());
        EXPECT_FALSE(zip.isOpen());
        EXPECT_EQ(f.entries(), before);
        // A failed open leaves the object as if never opened, so extracting reports that and not
        // the earlier reason.
        const std::string notOpen = errorOf([&zip] { zip.ExtractToBytes(QStringLiteral("Quote.txt")); });
        EXPECT_TRUE(notOpen.ends_with(": the archive is not open.")) << notOpen;
    }
}

TEST(TZipForge, ReportsAnUnreadableFile)
{
    // Permission bits do not stop root, so the expected error would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    Folder f;
    TZipForge zip;
    zip.FileName = f.archive({{"Quote.txt", kText}});
    ::chmod(QFile::encodeName(zip.FileName).constData(), 0);
    EXPECT_EQ(errorOf([&zip] { zip.OpenArchive(); }),
              QStringLiteral("Cannot open the archive \"%1\": the file cannot be read (Permission denied).").arg(zip.FileName).toStdString());
}

TEST(TZipForge, RefusesDamagedAndOversizedEntriesAndKeepsTheArchiveOpen)
{
    using testzip::Entry;
    const QByteArray text = ordinaryText(4000);
    // The true packed form, from which the cases take a stream cut in half and the length of a
    // garbled one.
    const QByteArray packed = testzip::rawDeflate(text);
    // Eight MiB of zeros stay well below the 64 MiB cap, so only the packing ratio can be the
    // reason to refuse them.
    const QByteArray zeros(8 * 1024 * 1024, '\0');
    struct Case { const char *what; Entry entry; const char *reason; };
    // Each case departs from a good entry in one respect. The changed byte keeps the length, and
    // "#" does not occur in the generated text, so only the checksum can reveal it. The stored
    // entry that declares 3999 bytes for 4000 fails on its sizes. The 65 MiB entry that declares
    // 1000 has to be stopped while it inflates, since its declared size looks harmless.
    const Case cases[] = {
        {"no such entry", Entry("Quotes.txt", text), "the archive holds no entry of that name"},
        {"wrong checksum", Entry("Quote.txt", text).declaringCrc(0x12345678u), "its checksum does not match (the entry is damaged)"},
        {"wrong checksum, stored", Entry("Quote.txt", text).notPacked().declaringCrc(0x12345678u), "its checksum does not match (the entry is damaged)"},
        {"one byte flipped", Entry("Quote.txt", text).notPacked().writing(QByteArray(text).replace(100, 1, "#")),
         "its checksum does not match (the entry is damaged)"},
        {"stream cut short", Entry("Quote.txt", text).writing(packed.left(packed.size() / 2)),
         "its data ends early (the entry is damaged)"},
        {"stream garbled", Entry("Quote.txt", text).writing(QByteArray(packed.size(), '\xff')), "its compressed data is damaged"},
        {"shorter than declared", Entry("Quote.txt", text).declaringSize(quint32(text.size() + 10)),
         "its data is shorter than it declares (the entry is damaged)"},
        {"stored sizes differ", Entry("Quote.txt", text).notPacked().declaringSize(quint32(text.size() - 1)),
         "its stored and declared sizes differ (the entry is damaged)"},
        {"declared past 64 MiB", Entry("Quote.txt", text).declaringSize(quint32(TZipForge::MaxEntrySize + 1)),
         "the entry is too large (67108865 bytes; at most 67108864 are read)"},
        {"inflates past what it declares", Entry("Quote.txt", QByteArray(65 * 1024 * 1024, 'a')).declaringSize(1000u),
         "it inflates past the size it declares (a damaged or crafted entry)"},
        {"encrypted", Entry("Quote.txt", text).withFlags(1), "the entry is encrypted"},
        {"bzip2", Entry("Quote.txt", text).declaringMethod(12),
         "the entry uses a compression method that cannot be read (12)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        TZipForge zip;
        // A good entry follows the bad one, to be read after the failure.
        zip.FileName = f.archive({c.entry, {"Good.txt", kText}});
        zip.OpenArchive();
        EXPECT_EQ(errorOf([&zip] { zip.ExtractToBytes(QStringLiteral("Quote.txt")); }),
                  QStringLiteral("Cannot extract \"Quote.txt\" from the archive \"%1\": %2.")
                      .arg(zip.FileName, QLatin1String(c.reason))
                      .toStdString());
        EXPECT_TRUE(zip.isOpen());
        // Works only if the failed extraction has closed its entry and left nothing behind that
        // disturbs the next one.
        EXPECT_EQ(zip.ExtractToBytes(QStringLiteral("Good.txt")), kText);
    }

    // A packing ratio no text reaches is refused from the directory alone.
    Folder f;
    TZipForge zip;
    zip.FileName = f.archive({{"Quote.txt", zeros}});
    zip.OpenArchive();
    const std::string bomb = errorOf([&zip] { zip.ExtractToBytes(QStringLiteral("Quote.txt")); });
    // Only the start of the reason is compared, so the sizes and the limit named after it may
    // change.
    EXPECT_NE(bomb.find(": the entry is refused: it would inflate "), std::string::npos) << bomb;
}
