#pragma once

// Pieces the maker pages and the about box share.

#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TNextGrid.h"

#include <QColor>

namespace maker::ui {

// The colours of the maker pages.
inline const QColor kGreenTone(54, 158, 60);    // 3972662
inline const QColor kPayeerBlue(63, 135, 224);  // 14714687
inline const QColor kLinkBlue(0, 0, 255);

// A label that opens a link: coloured, underlined, with a hand cursor.
vcl::TLabel *linkLabel(const char *name, const QString &caption, const QColor &colour = kLinkBlue);

// A picture that opens a link: hand cursor, sized to its picture.
vcl::TImage *linkPicture(const char *name, const QImage &picture, const QString &link = {});

// A bold button with a caption on a coloured tone of the style sheet.
vcl::TBitBtn *toneButton(const char *name, const QString &caption, const char *tone, int pixels);

// Replaces the file at `path` with `bytes` through a fresh name renamed into
// place, so a reader sees the old file or the new one and a link planted at
// the name is replaced, not written through. Raises "Cannot create file
// "<path>". <reason>"; an earlier file then stays.
void saveRowFile(const QString &path, const QByteArray &bytes);

// A hidden memo holding rows, one a line.
vcl::TMemo *rowMemo(const char *name, const QStringList &rows);

// A grid with whole-row and multiple selection.
vcl::TNextGrid *rowGrid(const char *name);

} // namespace maker::ui
