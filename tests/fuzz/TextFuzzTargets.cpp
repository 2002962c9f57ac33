// The parsers of text the program is handed: category files, grid files, text
// lists and quote files, the registry file and the update server's version.

#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "generators/QuoteLogic.h"
#include "pageparts/TextLines.h"
#include "platform/RegistryFile.h"
#include "platform/TextDecoding.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/GridText.h"
#include "update/UpdateLogic.h"
#include "wallpaper/CategoryStore.h"

namespace fuzzing {

namespace {

bool hasBreak(const QString &line)
{
    return line.contains(u'\r') || line.contains(u'\n');
}

// True when a surrogate stands without its partner: no character, and what
// the decoding promises never to give.
bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

qsizetype breaksIn(const QString &text)
{
    return text.count(u'\r') + text.count(u'\n');
}

} // namespace

void readCategoryInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = wrap(data, size);
    try {
        const QStringList lines = alearo::wallpaper::parseCategoryLines(bytes);
        if (lines.size() > bytes.count('\r') + bytes.count('\n') + 1)
            std::abort();
        for (const QString &line : lines)
            if (hasBreak(line))
                std::abort();
        // A category saved as it was read reads back the same.
        if (alearo::wallpaper::parseCategoryLines(alearo::wallpaper::serializeCategoryLines(lines)) != lines)
            std::abort();
    } catch (const vcl::Exception &) {
    }
}

void readGridInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = wrap(data, size);
    const vcl::EightBitDecoder decoders[] = {nullptr, &platform::decodeText};
    for (const vcl::EightBitDecoder eightBit : decoders) {
        try {
            const QString text = vcl::decodeGridFile(bytes, eightBit);
            // The count the grid's load checks its cap by is the count it builds.
            const QVector<QStringList> rows = vcl::gridRows(text, u'\t', u'|', 0, 7);
            if (rows.size() > breaksIn(text) + 1 || rows.size() != vcl::gridRowCount(text, 0))
                std::abort();
            qsizetype characters = 0;
            for (const QStringList &row : rows) {
                if (row.isEmpty() || row.size() > 7)
                    std::abort();
                for (const QString &field : row) {
                    if (field.contains(u'\r'))
                        std::abort();
                    characters += field.size();
                }
            }
            if (characters > text.size())
                std::abort();
        } catch (const vcl::Exception &) {
        }
    }
}

void decodeTextInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = wrap(data, size);
    const bool marked = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff");
    const std::optional<QString> utf16 = platform::decodeMarkedUtf16(bytes);
    if (utf16.has_value() != marked)
        std::abort();
    // One character for every two bytes after the mark, and one for an odd last byte.
    if (utf16 && utf16->size() > (bytes.size() - 1) / 2)
        std::abort();
    if (utf16 && bytes.size() % 2 == 1 && !utf16->endsWith(QChar(QChar::ReplacementCharacter)))
        std::abort();
    const QString text = platform::decodeText(bytes);
    if ((utf16 && text != *utf16) || hasLoneSurrogate(text))
        std::abort();
    // No byte becomes more than one UTF-16 unit, and every byte but a mark
    // becomes some character.
    if (text.size() > bytes.size())
        std::abort();
    if (text.isEmpty() && !bytes.isEmpty() && bytes != "\xef\xbb\xbf" && !(marked && bytes.size() == 2))
        std::abort();
    const QStringList lines = alearo::textLines(text);
    if (lines.size() != alearo::textLineCount(text))
        std::abort();
    qsizetype characters = 0;
    for (const QString &line : lines) {
        if (hasBreak(line))
            std::abort();
        characters += line.size();
    }
    if (characters > text.size())
        std::abort();
    // A quote file is the same text up to its first NUL, in lines.
    for (const QString &quote : alearo::quoteFileLines(bytes))
        if (hasBreak(quote) || quote.contains(QChar(0)))
            std::abort();
}

void readRegistryInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = wrap(data, size);
    platform::RegistryFile hive = platform::RegistryFile::parse(bytes);
    // Written back unchanged, the file keeps every byte, with an LF after the last line.
    const QByteArray same = bytes.isEmpty() || bytes.endsWith('\n') ? bytes : bytes + '\n';
    if (hive.serialize() != same)
        std::abort();
    // The value the program sets reads back, at once and from the file written.
    const QString key = QStringLiteral("Software\\Qelvar");
    const QString name = QStringLiteral("56");
    const QString value = QStringLiteral("/usr/bin/alearo \"\\x\"\r\n[end]");
    hive.setString(key, name, value);
    if (hive.value(key, name) != value || platform::RegistryFile::parse(hive.serialize()).value(key, name) != value)
        std::abort();
}

void compareVersionInput(const std::uint8_t *data, std::size_t size)
{
    using alearo::update::IsNewerVersion;
    const QByteArray bytes = wrap(data, size);
    // Without a NUL byte the input is the server's version, set against the
    // program's own.
    const qsizetype cut = bytes.indexOf('\0');
    const QString current = cut < 0 ? QStringLiteral("2016.6") : QString::fromUtf8(bytes.first(cut));
    const QString latest = QString::fromUtf8(cut < 0 ? bytes : bytes.sliced(cut + 1));
    const bool newer = IsNewerVersion(current, latest);
    const bool older = IsNewerVersion(latest, current);
    if (newer && older)
        std::abort();
    if (IsNewerVersion(current, current) || IsNewerVersion(latest, latest))
        std::abort();
    if ((current.isEmpty() || latest.isEmpty()) && (newer || older))
        std::abort();
}

} // namespace fuzzing
