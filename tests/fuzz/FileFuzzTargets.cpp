// The readers that take a file's path: the input goes to a scratch file first.

#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "platform/IniFile.h"
#include "platform/TZipForge.h"
#include "platform/vcl/Exception.h"
#include "update/UpdateLogic.h"

#include <optional>

namespace fuzzing {

namespace {

// The entry's bytes, or nothing when the archive refuses it; an error that
// does not name the archive is a finding of its own.
std::optional<QByteArray> extract(platform::TZipForge &zip, const QString &entry, const QString &path)
{
    try {
        return zip.ExtractToBytes(entry);
    } catch (const vcl::Exception &e) {
        if (!e.message().contains(path))
            std::abort();
        return std::nullopt;
    }
}

bool startsAsWebAddress(const QString &link)
{
    return link.startsWith(u"http://", Qt::CaseInsensitive) || link.startsWith(u"https://", Qt::CaseInsensitive);
}

} // namespace

void readZipInput(const std::uint8_t *data, std::size_t size)
{
    static ScratchFile scratch;
    const QString path = scratch.hold(wrap(data, size));
    platform::TZipForge zip;
    zip.FileName = path;
    try {
        zip.OpenArchive();
    } catch (const vcl::Exception &e) {
        if (zip.isOpen() || !e.message().contains(path))
            std::abort();
        return;
    }
    if (!zip.isOpen())
        std::abort();
    // The name the quote page asks for, then again in other letter case from
    // the archive left open: both reads give the same answer.
    const std::optional<QByteArray> first = extract(zip, QStringLiteral("Quote.txt"), path);
    const std::optional<QByteArray> again = extract(zip, QStringLiteral("QUOTE.txt"), path);
    if (first != again)
        std::abort();
    if (first && first->size() > platform::TZipForge::MaxEntrySize)
        std::abort();
}

void readIniInput(const std::uint8_t *data, std::size_t size)
{
    static ScratchFile scratch;
    const platform::TIniFile ini(scratch.hold(wrap(data, size)));
    // A line feed is no value any line can give, so it stands for "missing".
    const QString missing = QStringLiteral("\n");
    for (const QString &section : {QStringLiteral("56"), QStringLiteral("0")}) {
        for (const QString &key : {QStringLiteral("Version"), QStringLiteral("DLink")}) {
            const QString value = ini.ReadString(section, key, missing);
            // A value is one line, trimmed.
            if (value != missing
                && (value.contains(u'\n') || value.contains(u'\r') || value.startsWith(u' ') || value.endsWith(u' ')
                    || value.startsWith(u'\t') || value.endsWith(u'\t')))
                std::abort();
            if (ini.ReadString(section, key.toUpper(), missing) != value)
                std::abort();
        }
    }
    const alearo::update::CheckResult result = alearo::update::readReply(
        [&ini](const QString &section, const QString &key, const QString &defaultValue) {
            return ini.ReadString(section, key, defaultValue);
        },
        56, QStringLiteral("2016.6"));
    // The link the check offers is a web address, or none.
    if (!result.link.isEmpty() && !startsAsWebAddress(result.link))
        std::abort();
}

} // namespace fuzzing
