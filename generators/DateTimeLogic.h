#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace alearo {

class Random;

// Draws one day from the two date bounds, given in either order, both days
// included: a range draw over whole days, from the generator as it stands. An invalid bound, or a
// bound too far out for the generator's 32-bit range, yields an invalid QDate
// and draws nothing.
QDate drawDate(Random &rng, QDate first, QDate second);

// Draws one time of day, a whole second, from the two time bounds, given in
// either order, both seconds included and every second equally likely: a
// range draw over the seconds of the day, from the generator as it stands. A bound's
// milliseconds are dropped. An invalid bound counts as midnight.
QTime drawTime(Random &rng, QTime first, QTime second);

struct DrawnDateTime
{
    QDate date;
    QTime time;
};

// One tick of the date-time roll: one reseed, then the date and the time.
// Neighbouring seeds from two reseeds in a row would link the two.
DrawnDateTime drawDateTime(Random &rng, QDate date1, QDate date2, QTime time1, QTime time2);

// "yyyy/MM/dd" and "HH:mm:ss" with the separators given; an invalid value
// gives empty text.
QString formatDrawnDate(QDate date, const QString &separator);
QString formatDrawnTime(QTime time, const QString &separator);

// The separators the locale's short formats use ("/" and ":" when the
// locale's format holds none).
QString dateSeparator(const QLocale &locale);
QString timeSeparator(const QLocale &locale);

} // namespace alearo
