#include "platform/SystemReadings.h"

#include <map>

namespace platform {

namespace {

// Field name to its value text; the first of a repeated name counts.
std::map<QByteArray, QByteArray> meminfoFields(const QByteArray &meminfo)
{
    std::map<QByteArray, QByteArray> fields;
    for (const QByteArray &line : meminfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            fields.emplace(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// No machine holds 2^56 kB: a larger value is garbage, and keeping below it
// keeps the sums and the rounding within 64 bits.
constexpr std::uint64_t MaxKilobytes = std::uint64_t{1} << 56;

// A value in kB, "123456 kB" or a bare number.
std::optional<std::uint64_t> kilobytes(const std::map<QByteArray, QByteArray> &fields, const char *name)
{
    const auto it = fields.find(QByteArray(name));
    if (it == fields.end())
        return std::nullopt;
    QByteArray value = it->second;
    if (value.endsWith(" kB"))
        value.chop(3);
    bool ok = false;
    const std::uint64_t number = value.trimmed().toULongLong(&ok);
    if (!ok || number > MaxKilobytes)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<std::uint32_t> memoryLoadFromMeminfo(const QByteArray &meminfo)
{
    const auto fields = meminfoFields(meminfo);
    const auto total = kilobytes(fields, "MemTotal");
    if (!total || *total == 0)
        return std::nullopt;
    std::optional<std::uint64_t> available = kilobytes(fields, "MemAvailable");
    if (!available) {
        const auto free = kilobytes(fields, "MemFree");
        const auto buffers = kilobytes(fields, "Buffers");
        const auto cached = kilobytes(fields, "Cached");
        if (!free || !buffers || !cached)
            return std::nullopt;
        available = *free + *buffers + *cached;
    }
    if (*available >= *total)
        return 0u;
    const std::uint64_t used = *total - *available;
    // Nearest whole percent, halves up.
    return static_cast<std::uint32_t>((used * 200 + *total) / (2 * *total));
}

std::uint8_t batteryPercent(const QVector<PowerSupply> &entries)
{
    for (const PowerSupply &entry : entries) {
        if (entry.type.trimmed() != "Battery")
            continue;
        bool ok = false;
        const int capacity = entry.capacity.trimmed().toInt(&ok);
        if (ok && capacity >= 0 && capacity <= 100)
            return static_cast<std::uint8_t>(capacity);
    }
    return 255;
}

} // namespace platform
