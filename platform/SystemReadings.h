#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>
#include <optional>

namespace platform {

// The share of physical memory that is not available, in percent, from the
// text of /proc/meminfo; nullopt when the text holds no usable totals.
std::optional<std::uint32_t> memoryLoadFromMeminfo(const QByteArray &meminfo);

// The contents of a power supply's "type" and "capacity" files.
struct PowerSupply
{
    QByteArray type;
    QByteArray capacity;
};

// The charge of the first battery that tells one, 0..100; 255 without one.
std::uint8_t batteryPercent(const QVector<PowerSupply> &supplies);

} // namespace platform
