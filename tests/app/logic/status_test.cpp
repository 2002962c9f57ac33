/*
 * Checks the status texts: how a 32-bit count of milliseconds becomes days, hours, minutes and
 * seconds, and how memory, power and uptime are worded.
 */
#include "app/StatusLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace alearo;

TEST(FormatUptime, SplitsIntoDaysHoursMinutesSeconds)
{
    const struct
    {
        std::uint32_t ms;
        const char *text;
    } cases[] = {
        {0, "0 Day(s) 0 Hour(s) 0 Minute(s) 0 Second(s)"},
        {59999, "0 Day(s) 0 Hour(s) 0 Minute(s) 59 Second(s)"},
        {3600000, "0 Day(s) 1 Hour(s) 0 Minute(s) 0 Second(s)"},
        {93784500, "1 Day(s) 2 Hour(s) 3 Minute(s) 4 Second(s)"},
        {2147483648u, "24 Day(s) 20 Hour(s) 31 Minute(s) 23 Second(s)"},
        {4294967295u, "49 Day(s) 17 Hour(s) 2 Minute(s) 47 Second(s)"},
    };
    // Leftover milliseconds are dropped: 93784500 is 1 day, 2 hours, 3 minutes and 4.5 seconds.
    // The last two cases lie beyond the signed 32-bit range.
    for (const auto &c : cases)
        EXPECT_EQ(FormatUptime(c.ms).toStdString(), c.text) << c.ms;
}

TEST(FormatUptime, FiftyDaysCountFromTheCounterWrap)
{
    // The product, 4320000000, does not fit 32 bits, hence the ull. The cast leaves 4320000000 -
    // 4294967296 = 25032704 ms, just under 7 hours.
    const std::uint64_t fiftyDays = 50ull * 24 * 60 * 60 * 1000;
    EXPECT_EQ(FormatUptime(static_cast<std::uint32_t>(fiftyDays)).toStdString(),
              "0 Day(s) 6 Hour(s) 57 Minute(s) 12 Second(s)");
}

TEST(StatusPanels, Texts)
{
    EXPECT_EQ(memoryUsageText(43).toStdString(), "Memory Usage : 43%");
    EXPECT_EQ(powerText(57).toStdString(), "Power : 57%");
    EXPECT_EQ(powerText(100).toStdString(), "Power : 100%");
    EXPECT_EQ(powerText(101).toStdString(), "Power : 100%");
    EXPECT_EQ(powerText(255).toStdString(), "Power : 100%"); // no battery
    EXPECT_EQ(uptimeText(FormatUptime(0)).toStdString(),
              "System Uptime : 0 Day(s) 0 Hour(s) 0 Minute(s) 0 Second(s)");
}
