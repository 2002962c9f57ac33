#include "platform/RegistryFile.h"

namespace platform {

namespace {

QString quote(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == u'\n')
            out += QStringLiteral("\\n");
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
            ++pos;
            return true;
        }
        if (c == u'\\') {
            if (++pos >= line.size())
                return false;
            out += line[pos] == u'n' ? QChar(u'\n') : line[pos];
        } else {
            out += c;
        }
    }
    return false;
}

bool parseValue(const QString &line, QString &name, QString &value)
{
    qsizetype pos = 0;
    if (!unquote(line, pos, name) || pos >= line.size() || line[pos] != u'=')
        return false;
    ++pos;
    return unquote(line, pos, value) && pos == line.size();
}

} // namespace

RegistryFile RegistryFile::parse(const QString &text)
{
    RegistryFile file;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() && i == lines.size() - 1)
            break;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            file.m_keys.push_back(Key{line.mid(1, line.size() - 2), {}});
            continue;
        }
        Line entry;
        if (file.m_keys.isEmpty() || !parseValue(line, entry.name, entry.value)) {
            entry = Line{{}, {}, lines[i]};
        }
        (file.m_keys.isEmpty() ? file.m_preamble : file.m_keys.last().lines).push_back(entry);
    }
    return file;
}

QString RegistryFile::serialize() const
{
    QString out;
    for (const Line &line : m_preamble)
        out += line.verbatim + u'\n';
    for (const Key &key : m_keys) {
        out += u'[' + key.name + QStringLiteral("]\n");
        for (const Line &line : key.lines)
            out += (line.name.isEmpty() ? line.verbatim : quote(line.name) + u'=' + quote(line.value)) + u'\n';
    }
    return out;
}

void RegistryFile::setString(const QString &key, const QString &name, const QString &value)
{
    auto k = std::find_if(m_keys.begin(), m_keys.end(),
                          [&](const Key &each) { return each.name.compare(key, Qt::CaseInsensitive) == 0; });
    if (k == m_keys.end()) {
        if (m_preamble.isEmpty())
            m_preamble.push_back(Line{{}, {}, QStringLiteral("; Alearo: the current user's registry values")});
        m_keys.push_back(Key{key, {}});
        k = m_keys.end() - 1;
    }
    for (Line &line : k->lines) {
        if (!line.name.isEmpty() && line.name.compare(name, Qt::CaseInsensitive) == 0) {
            line.value = value;
            return;
        }
    }
    k->lines.push_back(Line{name, value, {}});
}

QString RegistryFile::value(const QString &key, const QString &name) const
{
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
