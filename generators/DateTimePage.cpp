/*
 * Builds the date and time tab and runs its roll. The button starts the timer, and each tick
 * passes the four picker values to drawDateTime and shows the resulting date and time in two large
 * labels. The pickers and the results both use the default locale's separators, so a drawn value
 * looks like the bounds it came from. The page stores no drawn value beyond the label captions,
 * which is why clearing the captions is enough to empty it.
 */
#include "generators/DateTimePage.h"

#include "generators/DateTimeLogic.h"
#include "pageparts/PageUi.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TDateTimePicker.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLocale>

namespace alearo {

namespace {

// A bold title over children that keep their own plain fonts.
vcl::TGroupBox *boldGroup(const char *name, const QString &caption)
{
    auto *group = ui::named(new vcl::TGroupBox(caption), name);
    group->setFont(ui::tahoma(13, true));
    return group;
}

// The picker shows the pattern with the locale's separator; quoted, so that
// any separator stays literal text to the picker.
QString pickerFormat(QString pattern, QChar placeholder, const QString &separator)
{
    // Replaces every placeholder in its own copy of the pattern: with "." as the separator,
    // yyyy/MM/dd becomes yyyy'.'MM'.'dd.
    return pattern.replace(placeholder, u'\'' + separator + u'\'');
}

// Shared by the date and the time edits; Picker has to offer setDisplayFormat and be accepted by
// selectSectionOnClick.
template <typename Picker>
Picker *picker(const char *name, const QString &format)
{
    auto *edit = ui::named(new Picker, name);
    edit->setDisplayFormat(format);
    edit->setFont(ui::tahoma(13, false));
    edit->setMinimumWidth(130);
    vcl::selectSectionOnClick(*edit);
    return edit;
}

// "From :" above "To :", each beside its picker.
void boundRows(vcl::TGroupBox *group, vcl::TLabel *from, QWidget *first, vcl::TLabel *to, QWidget *second)
{
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(14, 16, 14, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(from, 0, 0);
    grid->addWidget(first, 0, 1);
    grid->addWidget(to, 1, 0);
    grid->addWidget(second, 1, 1);
    // The picker column takes the spare width, so the captions stay narrow.
    grid->setColumnStretch(1, 1);
}

} // namespace

DateTimePage::DateTimePage(PageContext context, vcl::TTabSheet *shtDT)
    : QObject(shtDT)
    , m_context(context)
{
    // The groups and Panel9 must exist before the layouts below take them in.
    buildBounds();
    buildResults();
    tmrDT = ui::rollTimer("tmrDT", this);
    sBitBtn8 = ui::randomizeButton("sBitBtn8", "dark");

    auto *bounds = new QHBoxLayout;
    bounds->setSpacing(16);
    bounds->addWidget(GroupBox9, 1);
    bounds->addWidget(GroupBox10, 1);
    auto *page = new QVBoxLayout(shtDT);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addLayout(bounds);
    page->addWidget(Panel9, 1);
    page->addWidget(sBitBtn8, 0, Qt::AlignHCenter);

    connect(sBitBtn8, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn8Click(); }));
    tmrDT->setOnTimer([this] { tmrDTTimer(); });
}

void DateTimePage::buildBounds()
{
    // The default locale rather than the system's, so that it can be set.
    const QLocale locale;
    // The pickers get their format once, here, while tmrDTTimer looks up the separators on each
    // tick. A default locale changed after construction would therefore show in the results but
    // not in the pickers.
    const QString dateFormat = pickerFormat(QStringLiteral("yyyy/MM/dd"), u'/', dateSeparator(locale));
    const QString timeFormat = pickerFormat(QStringLiteral("HH:mm:ss"), u':', timeSeparator(locale));

    GroupBox9 = boldGroup("GroupBox9", QStringLiteral(" DATE "));
    Label40 = ui::label("Label40", QStringLiteral("From :"), 13);
    Label41 = ui::label("Label41", QStringLiteral("To :"), 13);
    date1 = picker<QDateEdit>("date1", dateFormat);
    date2 = picker<QDateEdit>("date2", dateFormat);
    // Starting bounds only. The user may leave "From" later than "To", since drawDate and drawTime
    // put the two in order themselves.
    date1->setDate(QDate(1900, 1, 1));
    date2->setDate(QDate(2016, 12, 31));
    for (QDateEdit *date : {date1, date2})
        date->setCalendarPopup(true);
    boundRows(GroupBox9, Label40, date1, Label41, date2);

    GroupBox10 = boldGroup("GroupBox10", QStringLiteral(" TIME "));
    Label42 = ui::label("Label42", QStringLiteral("From :"), 13);
    Label43 = ui::label("Label43", QStringLiteral("To :"), 13);
    time1 = picker<QTimeEdit>("time1", timeFormat);
    time2 = picker<QTimeEdit>("time2", timeFormat);
    time1->setTime(QTime(0, 0, 0));
    // The last second of the day; as both bounds are included, the starting range covers the whole
    // day.
    time2->setTime(QTime(23, 59, 59));
    boundRows(GroupBox10, Label42, time1, Label43, time2);
}

void DateTimePage::buildResults()
{
    Panel9 = ui::bevelPanel("Panel9");
    // Both labels start empty and stay so until the first tick.
    lblDate = ui::label("lblDate", QString(), 35, true);
    lblTime = ui::label("lblTime", QString(), 35, true);
    for (vcl::TLabel *result : {lblDate, lblTime}) {
        result->setFontColor(ui::kHeaderColour);
        result->setAlignment(Qt::AlignCenter);
        // Room for the widest result, so the row does not jump while it rolls.
        result->setMinimumWidth(240);
    }

    auto *row = new QHBoxLayout(Panel9);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(24);
    row->addStretch(1);
    row->addWidget(lblDate);
    row->addWidget(lblTime);
    row->addStretch(1);
}

void DateTimePage::sBitBtn8Click()
{
    ui::startRoll(*tmrDT);
}

void DateTimePage::tmrDTTimer()
{
    // The bounds are read anew on each tick too, so a picker edited during a roll affects the
    // remaining ticks.
    const QLocale locale;
    const DrawnDateTime drawn =
        drawDateTime(m_context.random, date1->date(), date2->date(), time1->time(), time2->time());
    lblDate->setCaption(formatDrawnDate(drawn.date, dateSeparator(locale)));
    // Each label is painted at once, so every tick's value gets shown instead of being merged into
    // a later paint.
    lblDate->repaint();
    lblTime->setCaption(formatDrawnTime(drawn.time, timeSeparator(locale)));
    lblTime->repaint();
    // The return value is not needed: the last tick has no closing step, and the values it has
    // just shown stand as the result.
    ui::countRollTick(*tmrDT);
}

void DateTimePage::clearResults()
{
    // Only the captions are emptied; the bounds and the timer stay as they are, so a running roll
    // would fill the labels again on its next tick.
    lblDate->setCaption(QString());
    lblTime->setCaption(QString());
}

} // namespace alearo
