#include "platform/vcl/TResourceStream.h"

#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>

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
    // A fresh name renamed into place: another copy of the program reading
    // the file meanwhile sees the whole old one or the whole new one, and a
    // link planted at the name is replaced instead of written through.
    platform::FileFailure failure;
    if (!platform::replaceFile(path, m_bytes, 0600, false, failure))
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, failure.reason));
}

} // namespace vcl
