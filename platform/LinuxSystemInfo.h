#pragma once

#include "platform/Services.h"

namespace platform {

// Readings from /proc/meminfo, /sys/class/power_supply and the kernel clocks.
class LinuxSystemInfo : public SystemInfo
{
public:
    explicit LinuxSystemInfo(QString powerSupplyRoot = QStringLiteral("/sys/class/power_supply"));
    std::uint32_t memoryLoad() override;
    std::uint8_t batteryLifePercent() override;
    std::uint32_t tickCount() override;
    std::optional<std::uint64_t> highResolutionCounter() override;

private:
    QString m_powerSupplyRoot;
};

} // namespace platform
