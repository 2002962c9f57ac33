/*
 * Answers system readings from kernel text files and kernel clocks. The memory and battery methods
 * only fetch raw bytes and leave their meaning to the helpers of SystemReadings.h, while the clock
 * methods fold a timespec into one integer.
 */
#include "platform/LinuxSystemInfo.h"

#include "platform/SystemReadings.h"

#include <QDir>
#include <QFile>

#include <ctime>

namespace platform {

namespace {
QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The cap bounds the read at 64 KiB whatever the path holds. A file that cannot be opened
    // looks the same to callers as an empty one.
    return file.read(64 * 1024);
}
} // namespace

LinuxSystemInfo::LinuxSystemInfo(QString powerSupplyRoot)
    : m_powerSupplyRoot(std::move(powerSupplyRoot))
{
}

std::uint32_t LinuxSystemInfo::memoryLoad()
{
    return memoryLoadFromMeminfo(readSmallFile(QStringLiteral("/proc/meminfo"))).value_or(0);
}

std::uint8_t LinuxSystemInfo::batteryLifePercent()
{
    QVector<PowerSupply> supplies;
    const QDir root(m_powerSupplyRoot);
    for (const QString &name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString dir = root.filePath(name) + u'/';
        supplies.push_back({readSmallFile(dir + QStringLiteral("type")), readSmallFile(dir + QStringLiteral("capacity"))});
    }
    return batteryPercent(supplies);
}

std::uint32_t LinuxSystemInfo::tickCount()
{
    timespec ts {};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
    // Keeps the low 32 bits: after 4294967295 ms, about 49.7 days, the count starts again at 0.
    return static_cast<std::uint32_t>(ms);
}

std::optional<std::uint64_t> LinuxSystemInfo::highResolutionCounter()
{
    timespec ts {};
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        return std::nullopt;
    return std::uint64_t(ts.tv_sec) * 1000000000u + std::uint64_t(ts.tv_nsec);
}

} // namespace platform
