#include "pageparts/TextOpenDialog.h"

#include <QDir>
#include <QFileInfo>

namespace alearo {

namespace {

// A name typed without an extension means the file with the dialog's default
// one, whatever the case of the extension on the disk; a name that exists as
// typed and has no such sibling stays as it is.
QString withDefaultExt(const QString &path, const QString &defaultExt)
{
    const QFileInfo typed(path);
    if (defaultExt.isEmpty() || typed.fileName().contains(u'.') || typed.isDir())
        return path;
    const QString wanted = typed.fileName() + u'.' + defaultExt;
    const QDir folder = typed.absoluteDir();
    if (QFileInfo::exists(folder.filePath(wanted)))
        return folder.filePath(wanted);
    // Compared by hand: a name filter would read "[" or "*" in the name as a pattern.
    const QStringList entries = folder.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    if (typed.exists())
        return path;
    return path + u'.' + defaultExt.toLower();
}

} // namespace

bool TextOpenDialog::Execute(platform::Dialogs &dialogs)
{
    const QString chosen = dialogs.openFileName(Title, Filter, DefaultExt);
    if (chosen.isEmpty())
        return false;
    FileName = withDefaultExt(chosen, DefaultExt);
    return true;
}

} // namespace alearo
