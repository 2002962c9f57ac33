#pragma once

#include <QString>
#include <QVector>

namespace platform {

// One hive kept as a text file a person can read:
//   [Software\Qelvar]
//   "56"="/usr/bin/alearo"
// Lines it cannot read are kept as they stand, so rewriting loses nothing.
class RegistryFile
{
public:
    static RegistryFile parse(const QString &text);
    QString serialize() const;

    void setString(const QString &key, const QString &name, const QString &value);
    // Empty when the key or the value is missing.
    QString value(const QString &key, const QString &name) const;

private:
    struct Line
    {
        QString name;     // empty for a line kept verbatim
        QString value;
        QString verbatim;
    };
    struct Key
    {
        QString name;
        QVector<Line> lines;
    };
    QVector<Line> m_preamble;
    QVector<Key> m_keys;
};

} // namespace platform
