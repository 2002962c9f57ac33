#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform::imaging {

// Qt's file dialog with a thumbnail preview beside the file list. `filter`
// is in the "Name (masks)|masks|..." form; "*.*" matches every file. It
// opens on the entry of all readable pictures where the filter has one.
QStringList runPictureDialog(QWidget *parent, const QString &title, const QString &filter, bool several);

// The filter in Qt's form: "Name (*.a *.b);;All Files (*)".
QString qtPictureFilter(const QString &filter);

} // namespace platform::imaging
