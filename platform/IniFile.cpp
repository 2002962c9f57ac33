#include "platform/IniFile.h"

#include "platform/SafeFile.h"

#include <ini.h>

#include <cstring>

namespace platform {

namespace {

QString keyOf(const QString &section, const QString &name)
{
    return section.toCaseFolded() + u'\n' + name.toCaseFolded();
}

// Hands inih one line at a time, the way fgets would, with two changes: leading
// blanks are dropped, so an indented line is a key of its own rather than the
// continuation of the one before, and a line longer than inih can hold is
// passed over whole instead of being cut into pieces that read as other keys.
struct LineSource
{
    const QByteArray &text;
    qsizetype pos = 0;

    char *next(char *out, int room)
    {
        if (pos >= text.size())
            return nullptr;
        qsizetype end = text.indexOf('\n', pos);
        end = end < 0 ? text.size() : end + 1;
        qsizetype start = pos;
        pos = end;
        while (start < end && (text[start] == ' ' || text[start] == '\t'))
            ++start;
        const qsizetype length = end - start;
        if (length >= room) {
            std::strcpy(out, "\n");
            return out;
        }
        std::memcpy(out, text.constData() + start, std::size_t(length));
        out[length] = '\0';
        return out;
    }
};

char *readLine(char *out, int room, void *stream)
{
    return static_cast<LineSource *>(stream)->next(out, room);
}

// Called from C: nothing may be thrown through it.
int keepValue(void *user, const char *section, const char *name, const char *value) noexcept
{
    try {
        auto *values = static_cast<QHash<QString, QString> *>(user);
        const QString key = keyOf(QString::fromUtf8(section), QString::fromUtf8(name));
        if (!values->contains(key))
            values->insert(key, QString::fromUtf8(value));
        return 1;
    } catch (...) {
        return 0;
    }
}

} // namespace

TIniFile::TIniFile(const QString &FileName)
{
    // An INI file is read as any other file a user can reach: never from a
    // pipe or a device, and no larger than the update server's reply may be.
    // One that cannot be read reads as one without values.
    QByteArray text;
    FileFailure failure;
    if (FileName.isEmpty() || readRegularFile(FileName, kMaxIniBytes, true, text, failure) != ReadResult::Read)
        return;
    LineSource source{text};
    // Lines inih cannot read are passed over, as INI readers do.
    ini_parse_stream(&readLine, &source, &keepValue, &m_values);
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    return m_values.value(keyOf(Section, Ident), Default);
}

} // namespace platform
