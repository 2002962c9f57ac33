/*
 * Makes the common widgets and layouts of the pages and runs the shared roll counter. A count page
 * is put together from a count row, one sheet per count and a RANDOMIZE button. Sheets, list items
 * and result names follow one numbering, where list index 0 means count 1, so these functions must
 * change together. A roll keeps its progress in the timer's Tag: startRoll resets it and
 * countRollTick advances it until it stops the timer.
 */
#include "pageparts/PageUi.h"

#include "pageparts/Roll.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QFont>

namespace alearo::ui {

// The size is in pixels, not points, so it does not follow the screen's DPI setting.
QFont tahoma(int pixels, bool bold, bool italic)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

vcl::TBitBtn *randomizeButton(const char *name, const char *tone, QWidget *parent)
{
    auto *button = named(new vcl::TBitBtn(QStringLiteral("RANDOMIZE"), parent), name);
    button->setTone(tone);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(220, 42);
    button->setFont(tahoma(15, true));
    return button;
}

// Reads the ratio from qApp, so the application object must exist before any glyph is made.
QImage glyphImage(art::Glyph glyph, int size, const QColor &colour)
{
    return art::glyph(glyph, size, colour, qApp->devicePixelRatio());
}

vcl::TBitBtn *glyphButton(const char *name, art::Glyph glyph, const QString &hint)
{
    auto *button = named(new vcl::TBitBtn, name);
    button->setProperty("glyph", true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setGlyph(glyphImage(glyph, 18, kHeaderColour));
    button->setHint(hint);
    button->setFixedSize(30, 30);
    return button;
}

vcl::TBitBtn *plainButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = named(new vcl::TBitBtn(caption, parent), name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumHeight(28);
    return button;
}

vcl::TPanel *bevelPanel(const char *name, QWidget *parent)
{
    auto *panel = named(new vcl::TPanel(parent), name);
    panel->setProperty("bevel", true);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

QBoxLayout *countRow(vcl::TLabel *title, vcl::TComboBox *combo)
{
    auto *row = new QHBoxLayout;
    combo->setMinimumWidth(140);
    row->addWidget(title);
    row->addWidget(combo);
    row->addStretch(1);
    return row;
}

vcl::TLabel *label(const QString &name, const QString &caption, int pixels, bool bold)
{
    auto *l = new vcl::TLabel(caption);
    l->setObjectName(name);
    l->setFont(tahoma(pixels, bold));
    return l;
}

// Lets callers pass a plain literal as the name; it converts it and hands over to the QString
// version.
vcl::TLabel *label(const char *name, const QString &caption, int pixels, bool bold)
{
    return label(QString::fromLatin1(name), caption, pixels, bold);
}

vcl::TTimer *rollTimer(const char *name, QObject *parent)
{
    return named(new vcl::TTimer(kRollInterval, parent), name);
}

// The count is cleared before the timer is enabled, so a roll started during another one gets its
// full number of ticks.
void startRoll(vcl::TTimer &timer)
{
    timer.Tag = 0;
    timer.setEnabled(true);
}

// To be called once per timeout. The timer is already disabled when this returns true, so the
// caller can finish the roll without a further tick being counted.
bool countRollTick(vcl::TTimer &timer)
{
    ++timer.Tag;
    if (timer.Tag >= kRollTicks) {
        timer.setEnabled(false);
        return true;
    }
    return false;
}

// The sheet for count n lies at index n - 1 of the returned list, which is what showCountSheet
// expects.
QVector<vcl::TTabSheet *> addCountSheets(vcl::TPageControl &pages, const char *prefix, int counts,
                                         const QString &singular, const QString &plural)
{
    QVector<vcl::TTabSheet *> sheets;
    for (int count = 1; count <= counts; ++count) {
        const QString caption = QStringLiteral("%1 %2").arg(count).arg(count == 1 ? singular : plural);
        sheets << pages.addSheet(QString::fromLatin1(prefix) + QString::number(count), caption);
    }
    return sheets;
}

// A single result gets no letter: prefix "imgC" with count 1 gives "imgC1", while count 5 with
// index 2 gives "imgC5C". Letters run out after index 25.
QString resultName(const char *prefix, int count, int index)
{
    QString name = QString::fromLatin1(prefix) + QString::number(count);
    if (count > 1)
        name += QChar(u'A' + index);
    return name;
}

void showCountSheet(vcl::TPageControl &pages, const QVector<vcl::TTabSheet *> &sheets, int itemIndex)
{
    // A list with nothing selected reports -1; that and any index past the end leave the current
    // sheet showing.
    if (itemIndex >= 0 && itemIndex < sheets.size())
        pages.setActivePage(sheets[itemIndex]);
}

// Pictures are returned from left to right, so position i in the list is the one named with index
// i. The sheet must not have a layout yet.
QVector<vcl::TImage *> addPictureRow(vcl::TTabSheet *sheet, const char *prefix, int count, QSize size, int spacing)
{
    QVector<vcl::TImage *> pictures;
    auto *row = new QHBoxLayout(sheet);
    row->setSpacing(spacing);
    row->addStretch(1);
    for (int i = 0; i < count; ++i) {
        auto *picture = new vcl::TImage(sheet);
        picture->setObjectName(resultName(prefix, count, i));
        picture->setFixedSize(size);
        row->addWidget(picture);
        pictures << picture;
    }
    row->addStretch(1);
    return pictures;
}

QBoxLayout *countPageLayout(QWidget *sheet, QLayout *top, QWidget *results, QWidget *randomize)
{
    auto *page = new QVBoxLayout(sheet);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(14);
    page->addLayout(top);
    // Only the results stretch; the count row and the button keep their height.
    page->addWidget(results, 1);
    page->addWidget(randomize, 0, Qt::AlignHCenter);
    return page;
}

void hideTabs(vcl::TPageControl &pages, vcl::TTabSheet *active)
{
    for (vcl::TTabSheet *sheet : pages.sheets())
        sheet->setTabVisible(false);
    // Comes after the loop, so the wanted sheet is in front whatever hiding the current tab has
    // selected.
    pages.setActivePage(active);
}

} // namespace alearo::ui
