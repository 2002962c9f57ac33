/*
 * Turns system readings into the texts of the status bar, without state of its own.
 */
#include "app/StatusLogic.h"

#include <algorithm>

namespace alearo {

namespace {

constexpr std::uint32_t MsPerSecond = 1000;
constexpr std::uint32_t MsPerMinute = 60 * MsPerSecond;
constexpr std::uint32_t MsPerHour = 60 * MsPerMinute;
constexpr std::uint32_t MsPerDay = 24 * MsPerHour;

} // namespace

// Takes out the largest unit first and goes on with the remainder: 93784005 gives 1 day, 7384005
// left gives 2 hours, 184005 left gives 3 minutes, and 4005 left gives 4 seconds.
QString FormatUptime(std::uint32_t milliseconds)
{
    std::uint32_t rest = milliseconds;
    const std::uint32_t days = rest / MsPerDay;
    rest %= MsPerDay;
    const std::uint32_t hours = rest / MsPerHour;
    rest %= MsPerHour;
    const std::uint32_t minutes = rest / MsPerMinute;
    rest %= MsPerMinute;
    const std::uint32_t seconds = rest / MsPerSecond;
    return QStringLiteral("%1 Day(s) %2 Hour(s) %3 Minute(s) %4 Second(s)")
        .arg(days)
        .arg(hours)
        .arg(minutes)
        .arg(seconds);
}

QString memoryUsageText(std::uint32_t memoryLoad)
{
    return QStringLiteral("Memory Usage : %1%").arg(memoryLoad);
}

QString powerText(std::uint8_t batteryCharge)
{
    // std::min needs both values in one type, hence unsigned for the 8-bit charge and the int 100.
    return QStringLiteral("Power : %1%").arg(std::min<unsigned>(batteryCharge, 100));
}

QString uptimeText(const QString &uptime)
{
    return QStringLiteral("System Uptime : ") + uptime;
}

} // namespace alearo
