#pragma once

#include <QByteArray>
#include <QString>

namespace vcl {

// A read-only view of one of the program's raw-data resources, found by name
// whatever its letter case.
class TResourceStream
{
public:
    // Throws vcl::Exception("Resource <name> not found").
    explicit TResourceStream(const QString &name);

    const QByteArray &bytes() const { return m_bytes; }
    qint64 size() const { return m_bytes.size(); }
    // Writes the whole content to a file, created anew or replacing the one
    // there, which is never written in place.
    void saveToFile(const QString &path) const;

private:
    QByteArray m_bytes;
};

} // namespace vcl
