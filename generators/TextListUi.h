#pragma once

// Loading a text list into a page's memo, shared by the Word and List pages:
// from a text file chosen in the shared open dialog, or from the clipboard's
// text. Either way the memo's whole content is replaced.

#include "pageparts/TextOpenDialog.h"
#include "platform/Services.h"
#include "platform/vcl/Controls.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace alearo {

// Suspends a widget's repainting while alive, so a long list is drawn once,
// after the last change, and repainting comes back however the change ends.
class RepaintSuspended
{
public:
    explicit RepaintSuspended(QWidget &widget);
    ~RepaintSuspended();
    RepaintSuspended(const RepaintSuspended &) = delete;
    RepaintSuspended &operator=(const RepaintSuspended &) = delete;

private:
    QWidget &m_widget;
    bool m_wasEnabled;
};

// The whole text of a file. Raises vcl::Exception naming the file and the
// reason when it cannot be opened or read, is no regular file, holds NUL
// characters, or is larger than 64 MiB or a million lines.
QString readTextFile(const QString &path);

// Fills the memo from a file chosen in the dialog; nothing happens when the
// dialog closes without a choice. With `removeBlanks` the blank lines go.
void loadListFromFile(platform::Dialogs &dialogs, TextOpenDialog &txtOD, vcl::TMemo &memo, bool removeBlanks);

// Fills the memo from the clipboard's text; an empty clipboard changes
// nothing, and a text of more than a million lines is refused.
void loadListFromClipboard(vcl::TMemo &memo, bool removeBlanks);

namespace ui {

// A memo for a list: one entry a line, never wrapped, its vertical scroll bar
// (and its horizontal one when asked) always shown.
vcl::TMemo *listMemo(const char *name, bool horizontalScrollBar);

} // namespace ui

} // namespace alearo
