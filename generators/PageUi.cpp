/*
 * Builds controls that the generator pages have in common and keeps the tick count of a timed
 * roll. The roll helpers share the timer's Tag as their counter: startRoll zeroes it and starts
 * the timer, and countRollTick has to be called once on each tick, or the timer would run on.
 */
#include "generators/PageUi.h"

#include "generators/Roll.h"

#include <QBoxLayout>
#include <QFont>

namespace alearo::ui {

vcl::TBitBtn *randomizeButton(const char *name, const char *tone, QWidget *parent)
{
    auto *button = named(new vcl::TBitBtn(QStringLiteral("RANDOMIZE"), parent), name);
    button->setTone(tone);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(220, 42);
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(15);
    button->setFont(font);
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
    // The stretch takes the spare width, so title and combo stay side by side at the left.
    row->addStretch(1);
    return row;
}

vcl::TLabel *label(const char *name, const QString &caption, int pixels, bool bold)
{
    auto *l = named(new vcl::TLabel(caption), name);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

vcl::TTimer *rollTimer(const char *name, QObject *parent)
{
    return named(new vcl::TTimer(kRollInterval, parent), name);
}

void startRoll(vcl::TTimer &timer)
{
    // Zeroed on each start, so a click during a roll gives it the full number of ticks again.
    timer.Tag = 0;
    timer.setEnabled(true);
}

bool countRollTick(vcl::TTimer &timer)
{
    ++timer.Tag;
    // The tick is counted before the test: with a kRollTicks of 3, the first two calls return
    // false and the third stops the timer and returns true.
    if (timer.Tag >= kRollTicks) {
        timer.setEnabled(false);
        return true;
    }
    return false;
}

void hideTabs(vcl::TPageControl &pages, vcl::TTabSheet *active)
{
    for (vcl::TTabSheet *sheet : pages.sheets())
        sheet->setTabVisible(false);
    // Chosen after the tabs are hidden, so hiding them cannot decide which sheet ends up in front.
    pages.setActivePage(active);
}

} // namespace alearo::ui
