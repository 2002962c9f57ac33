/*
 * Turns the bytes of a text hive into keys and lines, finds and sets string values, and writes the
 * bytes back. parse keeps each line's raw bytes beside the name and value it could read, and
 * serialize writes only the raw bytes. A change to a value must therefore renew both, as setString
 * does. Lines before the first header go to the preamble.
 */
#include "platform/RegistryFile.h"

#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

// Escapes line breaks as well as quotes and backslashes, so that a value stays on one line: C:\x
// is written as "C:\\x". unquote reverses this.
QString quote(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out + u'"';
}

// Reads a quoted string starting at `pos`; false when the text is not one.
bool unquote(const QString &line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            // Leaves pos just past the closing quote, where the caller checks what follows.
            ++pos;
            return true;
        }
        if (c == u'\\') {
            if (++pos >= line.size())
                return false;
            // Apart from n and r, an escaped character stands for itself, which covers the quote
            // and the backslash; \q reads as q.
            out += line[pos] == u'n' ? QChar(u'\n') : line[pos] == u'r' ? QChar(u'\r') : line[pos];
        } else {
            out += c;
        }
    }
    return false;
}

bool parseValue(const QString &line, QString &name, QString &value)
{
    // For "56"="x" the first unquote leaves pos at 4, on the equals sign, and the second must end
    // exactly at the line's end. An empty name is refused because it marks lines without a value.
    qsizetype pos = 0;
    if (!unquote(line, pos, name) || pos >= line.size() || line[pos] != u'=')
        return false;
    ++pos;
    return unquote(line, pos, value) && pos == line.size() && !name.isEmpty();
}

// The line as text, or nothing when its bytes are not UTF-8.
bool decodeLine(const QByteArray &raw, QString &text)
{
    // Stateless makes a sequence cut off at the end of the line an error, instead of holding it
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(raw);
    if (utf8.hasError())
        return false;
    // Drops a trailing CR from the text only; the raw bytes keep it.
    text = text.trimmed();
    return true;
}

QByteArray valueLine(const QString &name, const QString &value, bool crlf)
{
    // The CR goes last because serialize adds the LF, so a line in a CRLF file keeps its ending.
    return (quote(name) + u'=' + quote(value)).toUtf8() + (crlf ? "\r" : "");
}

} // namespace

RegistryFile RegistryFile::parse(const QByteArray &bytes)
{
    RegistryFile file;
    QList<QByteArray> lines = bytes.split('\n');
    // A final LF ends the last line; it opens no empty line after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QByteArray &raw : lines) {
        QString text;
        const bool readable = decodeLine(raw, text);
        if (readable && text.startsWith(u'[') && text.endsWith(u']')) {
            file.m_keys.push_back(Key{text.mid(1, text.size() - 2), raw, {}});
            continue;
        }
        Line entry{raw, {}, {}};
        // parseValue may have set the name before it failed, as with "a"=x, so the name is cleared
        // to mark the line as holding no value.
        if (!readable || file.m_keys.isEmpty() || !parseValue(text, entry.name, entry.value))
            entry.name.clear();
        (file.m_keys.isEmpty() ? file.m_preamble : file.m_keys.last().lines).push_back(entry);
    }
    return file;
}

QByteArray RegistryFile::serialize() const
{
    QByteArray out;
    for (const Line &line : m_preamble)
        out += line.raw + '\n';
    for (const Key &key : m_keys) {
        out += key.header + '\n';
        for (const Line &line : key.lines)
            out += line.raw + '\n';
    }
    return out;
}

void RegistryFile::setString(const QString &key, const QString &name, const QString &value)
{
    auto k = std::find_if(m_keys.begin(), m_keys.end(),
                          [&](const Key &each) { return each.name.compare(key, Qt::CaseInsensitive) == 0; });
    if (k == m_keys.end()) {
        if (m_preamble.isEmpty() && m_keys.isEmpty())
            m_preamble.push_back(Line{QByteArrayLiteral("; Alearo: the current user's registry values"), {}, {}});
        m_keys.push_back(Key{key, (u'[' + key + u']').toUtf8(), {}});
        k = m_keys.end() - 1;
    }
    for (Line &line : k->lines) {
        if (!line.name.isEmpty() && line.name.compare(name, Qt::CaseInsensitive) == 0) {
            line.value = value;
            // Keeps the name as the file spells it, though it matched without regard to case, and
            // keeps the line's own ending.
            line.raw = valueLine(line.name, value, line.raw.endsWith('\r'));
            return;
        }
    }
    // A new line has no ending of its own to keep and takes that of the key's header.
    k->lines.push_back(Line{valueLine(name, value, k->header.endsWith('\r')), name, value});
}

QString RegistryFile::value(const QString &key, const QString &name) const
{
    // A key's header may occur more than once, so the search goes on past a section without the
    // name. setString writes to the first section, which is also read first here.
    for (const Key &k : m_keys) {
        if (k.name.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        for (const Line &line : k.lines)
            if (!line.name.isEmpty() && line.name.compare(name, Qt::CaseInsensitive) == 0)
                return line.value;
    }
    return {};
}

} // namespace platform
