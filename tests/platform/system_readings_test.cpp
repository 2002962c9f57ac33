/*
 * Checks the memory load worked out from meminfo text, the battery charge picked from a list of
 * power supplies, and the class that reads supplies from a folder. The first two are plain
 * functions fed with literal text, so odd input can be tried without the machine having it. The
 * last test builds a small power supply tree in a temporary folder and passes its path in.
 */
#include "platform/LinuxSystemInfo.h"
#include "platform/SystemReadings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(MemoryLoad, FromMeminfo)
{
    // The load is the share of the total that is not available, as a whole percentage: with 400 of
    // 1000 kB available it is 60. More available than the total gives 0, not a negative load. A
    // total that is absent, zero or not a number gives no value, and so does a negative available
    // amount or a missing Cached when MemAvailable is absent.
    const struct
    {
        const char *meminfo;
        std::optional<std::uint32_t> load;
    } cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
         "MemAvailable:    9120000 kB\nBuffers:          100000 kB\nCached:          2000000 kB\n",
         43}, // 43.0 %
        // 43.5 % rounds up, 43.49 % down.
        {"MemTotal: 1000 kB\nMemAvailable: 565 kB\n", 44},
        {"MemTotal: 10000 kB\nMemAvailable: 5651 kB\n", 43},
        {"MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 100},
        {"MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", 0},
        {"MemTotal: 1000 kB\nMemAvailable: 5000 kB\n", 0},
        // Without MemAvailable: free, buffers and cached are what is available.
        {"MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n", 60},
        // The order of the fields and unrelated odd fields do not matter.
        {"Weird: n/a\nMemAvailable: 250 kB\nMemTotal: 1000 kB\n", 75},
        {"MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\n", std::nullopt},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", std::nullopt},
        {"MemTotal: lots\nMemAvailable: 0 kB\n", std::nullopt},
        {"MemTotal: 1000 kB\nMemAvailable: -5 kB\n", std::nullopt},
        {"MemAvailable: 10 kB\n", std::nullopt},
        {"\x01\x02garbage without fields", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(memoryLoadFromMeminfo(QByteArray(c.meminfo)), c.load) << c.meminfo;
}

TEST(BatteryCharge, FirstBatteryWithAValidCapacity)
{
    using E = PowerSupply;
    // 255 means that no charge is known. The type must match in letter case, and a capacity counts
    // only from 0 to 100, so 101 and -1 are passed over like text that is no number.
    const struct
    {
        QVector<E> entries;
        int charge;
    } cases[] = {
        {{}, 255},
        {{E{"Mains\n", ""}}, 255},
        {{E{"Battery\n", "57\n"}}, 57},
        {{E{"Battery\n", "100\n"}}, 100},
        {{E{"Battery\n", "0\n"}}, 0},
        // Mains and peripheral supplies are passed over.
        {{E{"Mains\n", "80\n"}, E{"USB\n", "12\n"}, E{"Battery\n", "64\n"}}, 64},
        // A battery that cannot tell its charge gives way to the next one.
        {{E{"Battery\n", ""}, E{"Battery\n", "abc\n"}, E{"Battery\n", "101\n"},
          E{"Battery\n", "-1\n"}, E{"Battery\n", "33\n"}},
         33},
        {{E{"Battery\n", "20\n"}, E{"Battery\n", "90\n"}}, 20},
        {{E{"battery\n", "50\n"}}, 255},
    };
    for (const auto &c : cases)
        EXPECT_EQ(batteryPercent(c.entries), c.charge);
}

TEST(LinuxSystemInfo, ReadsTheBatteryFromItsPowerSupplyFolder)
{
    QTemporaryDir root;
    // QFile does not create folders, hence mkpath. A failed assertion leaves only this lambda, and
    // the file is closed at its end, so the next reading sees the text.
    auto write = [&](const QString &path, const QByteArray &text) {
        QDir().mkpath(QFileInfo(root.filePath(path)).absolutePath());
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    EXPECT_EQ(LinuxSystemInfo(root.path()).batteryLifePercent(), 255) << "no supply at all";
    write(QStringLiteral("AC/type"), "Mains\n");
    write(QStringLiteral("AC/online"), "1\n");
    EXPECT_EQ(LinuxSystemInfo(root.path()).batteryLifePercent(), 255);
    write(QStringLiteral("BAT0/type"), "Battery\n");
    write(QStringLiteral("BAT0/capacity"), "57\n");
    LinuxSystemInfo info(root.path());
    EXPECT_EQ(info.batteryLifePercent(), 57);
    // No fixed load can be expected here, as the test sets up no memory figures; only the upper
    // bound is checked.
    EXPECT_LE(info.memoryLoad(), 100u);
    EXPECT_TRUE(info.highResolutionCounter().has_value());
}
