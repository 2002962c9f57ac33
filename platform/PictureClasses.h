#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <functional>

namespace platform {

// The table from picture file extensions to the code that loads them. The
// main window owns one and registers its formats at creation.
class PictureClasses
{
public:
    using Loader = std::function<QImage(const QString &path)>;

    void registerFileFormat(const QString &extension, const QString &description, Loader loader);
    bool isRegistered(const QString &extension) const;
    QString description(const QString &extension) const;
    // Loads a picture with the loader registered for its extension, other
    // pictures by their content; throws vcl::Exception when the file
    // cannot be read or decoded.
    QImage load(const QString &path) const;

private:
    struct Entry
    {
        QString description;
        Loader loader;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace platform
