#include "platform/PictureClasses.h"

#include "platform/vcl/Exception.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

void PictureClasses::registerFileFormat(const QString &extension, const QString &description, Loader loader)
{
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
    const auto it = m_entries.constFind(QFileInfo(path).suffix().toUpper());
    if (it != m_entries.constEnd() && it->loader)
        return it->loader(path);
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw vcl::Exception(QStringLiteral("Cannot load picture \"%1\": %2").arg(path, reader.errorString()));
    return image;
}

} // namespace platform
