#pragma once

namespace alearo {

// An animated draw: 25 ticks 20 ms apart, of which the last one stands.
constexpr int kRollTicks = 25;
constexpr int kRollInterval = 20;

// The tick whose Tag is 24 before it counts itself is the one whose result stands.
constexpr bool isLastTick(int tag)
{
    return tag == kRollTicks - 1;
}

} // namespace alearo
