#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace platform {

// One hive kept as a text file a person can read:
//   [Software\Qelvar]
//   "56"="/usr/bin/alearo"
// Every line keeps its bytes as they stand, whatever they hold (bytes that
// are not UTF-8, a CR before the LF, lines it cannot read), and only the
// value that is set is written anew, so rewriting loses nothing.
class RegistryFile
{
public:
    static RegistryFile parse(const QByteArray &bytes);
    QByteArray serialize() const;

    void setString(const QString &key, const QString &name, const QString &value);
    // Empty when the key or the value is missing.
    QString value(const QString &key, const QString &name) const;

private:
    struct Line
    {
        QByteArray raw;   // the line as read, without its LF
        QString name;     // empty for a line that holds no value
        QString value;
    };
    struct Key
    {
        QString name;
        QByteArray header;
        QVector<Line> lines;
    };
    QVector<Line> m_preamble;
    QVector<Key> m_keys;
};

} // namespace platform
