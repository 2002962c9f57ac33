/*
 * Keeps picture loaders in a hash keyed by upper-cased extension, with a general reader for files
 * that have none.
 */
#include "platform/PictureClasses.h"

#include "platform/imaging/Picture.h"

#include <QFileInfo>

namespace platform {

void PictureClasses::registerFileFormat(const QString &extension, const QString &description, Loader loader)
{
    // Registering an extension again, in whatever case, replaces its entry.
    m_entries.insert(extension.toUpper(), Entry{description, std::move(loader)});
}

bool PictureClasses::isRegistered(const QString &extension) const
{
    return m_entries.contains(extension.toUpper());
}

QString PictureClasses::description(const QString &extension) const
{
    return m_entries.value(extension.toUpper()).description;
}

QImage PictureClasses::load(const QString &path) const
{
    // Only the part after the last dot counts: "a.b.gif" is looked up as "GIF".
    const auto it = m_entries.constFind(QFileInfo(path).suffix().toUpper());
    if (it != m_entries.constEnd() && it->loader)
        return it->loader(path);
    return imaging::readPicture(path);
}

} // namespace platform
