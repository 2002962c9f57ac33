#pragma once

// The high-resolution counter as the program reads it: the nanoseconds of a
// monotonic clock, of which a reseed takes the low 32 bits. Two reads in a row
// lie a few tens of nanoseconds apart, with some jitter, and wait() moves the
// clock on by the time between two ticks or clicks. Ideal seeds would hide
// what neighbouring seeds do to the draws; this counter does not.

#include <cstdint>

class ClockCounter
{
public:
    static constexpr std::uint64_t kTick = 20'000'000; // 20 ms

    // The uptime of a machine that has run for a couple of hours.
    explicit ClockCounter(std::uint64_t start = 7'312'004'551'113ull)
        : m_now(start)
    {
    }

    std::uint32_t operator()()
    {
        m_now += 20 + noise() % 41; // 20 to 60 ns a read
        return static_cast<std::uint32_t>(m_now);
    }

    // A timer's tick or a click: about `nanoseconds` later, give or take a few
    // microseconds.
    void wait(std::uint64_t nanoseconds = kTick) { m_now += nanoseconds + noise() % 5000; }

private:
    std::uint32_t noise()
    {
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        return m_noise;
    }

    std::uint64_t m_now;
    std::uint32_t m_noise = 2463534242u;
};
