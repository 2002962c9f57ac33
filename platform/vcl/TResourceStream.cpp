#include "platform/vcl/TResourceStream.h"

#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vcl {

namespace {
const QString kFolder = QStringLiteral(":/rcdata");
}

TResourceStream::TResourceStream(const QString &name)
{
    const QStringList entries = QDir(kFolder).entryList(QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(kFolder + u'/' + entry);
        if (file.open(QIODevice::ReadOnly)) {
            m_bytes = file.readAll();
            return;
        }
    }
    throw Exception(QStringLiteral("Resource %1 not found").arg(name));
}

void TResourceStream::saveToFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_bytes) != m_bytes.size())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}

} // namespace vcl
