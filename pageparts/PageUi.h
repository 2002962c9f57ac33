#pragma once

// Building blocks the pages share, so every page has the same look and every
// roll counts its ticks the same way.

#include "platform/vcl/Controls.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"
#include "resources/art/Artwork.h"

#include <QColor>
#include <QFont>

class QBoxLayout;
class QLayout;

namespace alearo::ui {

// Colours of the window.
inline const QColor kHeaderColour(0x28, 0x55, 0x9C);   // 10245416
inline const QColor kDarkTone(0x25, 0x51, 0x92);       // 9589029

// Tahoma, which resolves to its nearest installed family.
QFont tahoma(int pixels, bool bold = false, bool italic = false);

// A glyph drawn at the screen's device pixel ratio, so it stays crisp.
QImage glyphImage(art::Glyph glyph, int size, const QColor &colour);

// Gives a widget the object name its handlers know it by.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A bold white RANDOMIZE button on the given tone ("header" or "dark").
vcl::TBitBtn *randomizeButton(const char *name, const char *tone, QWidget *parent = nullptr);
// A square caption-less button with a glyph and its hint.
vcl::TBitBtn *glyphButton(const char *name, art::Glyph glyph, const QString &hint);
// A plain button with a caption.
vcl::TBitBtn *plainButton(const char *name, const QString &caption, QWidget *parent = nullptr);
// The bevelled panel that frames a page's results.
vcl::TPanel *bevelPanel(const char *name, QWidget *parent = nullptr);
// "Number of ... : " beside its count list, as a row.
QBoxLayout *countRow(vcl::TLabel *title, vcl::TComboBox *combo);
// A label in Tahoma of `pixels` height.
vcl::TLabel *label(const QString &name, const QString &caption, int pixels, bool bold = false);
vcl::TLabel *label(const char *name, const QString &caption, int pixels, bool bold = false);
// A roll timer of 20 ms, disabled.
vcl::TTimer *rollTimer(const char *name, QObject *parent);

// Sets the tick count to 0 and enables the timer; a running roll keeps its pace.
void startRoll(vcl::TTimer &timer);
// Counts a tick; at the 25th the timer stops. True when the roll has ended.
bool countRollTick(vcl::TTimer &timer);

// One sheet per count, named `prefix` + count ("shtC1") with the caption
// "1 Card", "2 Cards", ... from the singular and plural words.
QVector<vcl::TTabSheet *> addCountSheets(vcl::TPageControl &pages, const char *prefix, int counts,
                                         const QString &singular, const QString &plural);
// The name of result `index` on the sheet for `count`: "imgC1", "imgC5A".
QString resultName(const char *prefix, int count, int index);
// A count list's change: shows the sheet of the chosen item.
void showCountSheet(vcl::TPageControl &pages, const QVector<vcl::TTabSheet *> &sheets, int itemIndex);
// The pictures of one count sheet in a centred row.
QVector<vcl::TImage *> addPictureRow(vcl::TTabSheet *sheet, const char *prefix, int count, QSize size, int spacing);
// The layout of a count page: the count row, the framed results, RANDOMIZE.
QBoxLayout *countPageLayout(QWidget *sheet, QLayout *top, QWidget *results, QWidget *randomize);

// Hides every tab of a page control and shows `active`.
void hideTabs(vcl::TPageControl &pages, vcl::TTabSheet *active);

} // namespace alearo::ui
