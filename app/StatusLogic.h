#pragma once

#include <QString>

#include <cstdint>

namespace alearo {

// Days, hours, minutes and seconds of a millisecond count; the part under a
// second is dropped. "1 Day(s) 2 Hour(s) 3 Minute(s) 4 Second(s)".
QString FormatUptime(std::uint32_t milliseconds);

// "Memory Usage : 43%"
QString memoryUsageText(std::uint32_t memoryLoad);
// "Power : 57%"; a charge above 100 (255 when the system cannot tell) reads 100.
QString powerText(std::uint8_t batteryCharge);
// "System Uptime : " followed by the formatted uptime.
QString uptimeText(const QString &uptime);

} // namespace alearo
