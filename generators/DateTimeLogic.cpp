#include "generators/DateTimeLogic.h"

#include "pageparts/Random.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace alearo {

namespace {

bool fitsGenerator(qint64 julianDay)
{
    // Both days and the day after the later one must stay inside the
    // generator's signed 32-bit range arithmetic.
    return julianDay >= 0 && julianDay < std::numeric_limits<std::int32_t>::max();
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The first run of non-letters between two fields of a locale's format.
QString separatorOf(const QString &format, const QString &fallback)
{
    QString separator;
    bool inField = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            break;
        if (c.isLetter()) {
            if (!separator.isEmpty())
                break;
            inField = true;
        } else if (inField) {
            separator.append(c);
        }
    }
    // A format that parts its fields with blanks alone ("d MMM yyyy") names
    // its months: it has no separator for a numeric date.
    return separator.trimmed().isEmpty() ? fallback : separator;
}

} // namespace

QDate drawDate(Random &rng, QDate first, QDate second)
{
    if (!first.isValid() || !second.isValid())
        return {};
    const qint64 a = first.toJulianDay();
    const qint64 b = second.toJulianDay();
    if (!fitsGenerator(a) || !fitsGenerator(b))
        return {};
    const auto low = static_cast<std::int32_t>(std::min(a, b));
    const auto high = static_cast<std::int32_t>(std::max(a, b));
    return QDate::fromJulianDay(rng.range(low, high + 1));
}

QTime drawTime(Random &rng, QTime first, QTime second)
{
    const int a = first.isValid() ? first.msecsSinceStartOfDay() / 1000 : 0;
    const int b = second.isValid() ? second.msecsSinceStartOfDay() / 1000 : 0;
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    return QTime::fromMSecsSinceStartOfDay(rng.range(low, high + 1) * 1000);
}

DrawnDateTime drawDateTime(Random &rng, QDate date1, QDate date2, QTime time1, QTime time2)
{
    rng.randomize();
    DrawnDateTime drawn;
    drawn.date = drawDate(rng, date1, date2);
    drawn.time = drawTime(rng, time1, time2);
    return drawn;
}

QString formatDrawnDate(QDate date, const QString &separator)
{
    if (!date.isValid())
        return {};
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + separator
        + twoDigits(date.month()) + separator + twoDigits(date.day());
}

QString formatDrawnTime(QTime time, const QString &separator)
{
    if (!time.isValid())
        return {};
    return twoDigits(time.hour()) + separator + twoDigits(time.minute()) + separator
        + twoDigits(time.second());
}

QString dateSeparator(const QLocale &locale)
{
    return separatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString timeSeparator(const QLocale &locale)
{
    return separatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

} // namespace alearo
