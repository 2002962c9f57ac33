#include "platform/IniFile.h"

#include "platform/LineBreaks.h"
#include "platform/SafeFile.h"
#include "platform/TextDecoding.h"

namespace platform {

namespace {

// The white space of the C library: what a line and its parts are trimmed of.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r' || c == u'\n';
}

QStringView trimmed(QStringView text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

// Where the first of `stops` stands in text, or a ";" right after a blank,
// which comments out the rest of the line; text.size() when neither does. A
// ";" without a blank before it is part of the text ("a?x=1;y=2").
qsizetype stopOrComment(QStringView text, QStringView stops)
{
    bool afterBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (stops.contains(c) || (afterBlank && c == u';'))
            return i;
        afterBlank = isBlank(c);
    }
    return text.size();
}

QString keyOf(const QString &foldedSection, QStringView name)
{
    return foldedSection + u'\n' + name.toString().toCaseFolded();
}

} // namespace

TIniFile::TIniFile(const QString &FileName)
{
    // An INI file is read as any other file a user can reach: never from a
    // pipe or a device, and no larger than the update server's reply may be.
    // One that cannot be read reads as one without values.
    QByteArray bytes;
    FileFailure failure;
    if (FileName.isEmpty() || readRegularFile(FileName, kMaxIniBytes, true, bytes, failure) != ReadResult::Read)
        return;
    QString text = decodeText(bytes);
    // A UTF-8 mark is dropped also when the rest is no UTF-8 and the text is
    // read in the Windows code page, where the mark would be three letters.
    if (bytes.startsWith("\xEF\xBB\xBF") && text.startsWith(u"\u00EF\u00BB\u00BF"))
        text.remove(0, 3);
    readLines(text);
}

void TIniFile::readLines(QStringView text)
{
    QString section;   // case-folded; names before the first section have none
    forEachLine(text, isCrOrLf, [&](qsizetype start, qsizetype length) {
        // Each line stands alone: an indented line is a name of its own, never
        // more of the value above it.
        const QStringView line = trimmed(text.sliced(start, length));
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            return;
        if (line.front() == u'[') {
            // Anything after the "]" is passed over; a line without its "]"
            // is passed over whole, and the section goes on.
            const QStringView rest = line.sliced(1);
            const qsizetype end = stopOrComment(rest, u"]");
            if (end < rest.size() && rest[end] == u']')
                section = rest.first(end).toString().toCaseFolded();
            return;
        }
        const qsizetype end = stopOrComment(line, u"=:");
        if (end == line.size() || line[end] == u';')
            return;   // no "=" or ":": not a value
        QStringView value = line.sliced(end + 1);
        value = trimmed(value.first(stopOrComment(value, {})));
        const QString key = keyOf(section, trimmed(line.first(end)));
        if (!m_values.contains(key))
            m_values.insert(key, value.toString());
    });
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    return m_values.value(keyOf(Section.toCaseFolded(), Ident), Default);
}

} // namespace platform
