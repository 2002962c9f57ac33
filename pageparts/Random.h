#pragma once

#include <cstdint>
#include <functional>

namespace alearo {

// The program's one shared generator: a 32-bit linear congruential seed, stepped
// as seed * 134775813 + 1 before every draw. Pages and the wallpaper changer
// reseed it from the high-resolution counter right before they draw.
class Random
{
public:
    // Gives the value a reseed takes; the main window hands in the counter.
    using SeedSource = std::function<std::uint32_t()>;

    explicit Random(SeedSource source = {});

    std::uint32_t seed() const { return m_seed; }
    void setSeed(std::uint32_t seed) { m_seed = seed; }

    // Takes a fresh seed from the seed source (nothing happens without one).
    void randomize();

    // A draw below n: steps the seed, then the high 32 bits of n * seed.
    // For n <= 0 the product is signed, as the original arithmetic gives it.
    std::int32_t below(std::int32_t n);

    // A draw over [from, to): from + below(to - from). With from above to it
    // yields values from to up to from - 1.
    std::int32_t range(std::int32_t from, std::int32_t to);

    // The same draw taken in 64 bits, for bounds anywhere in the 32-bit range:
    // spans up to 2^32 (a longer one draws from its first 2^32 values). Where
    // range() does not overflow both give the same value.
    std::int64_t range64(std::int64_t from, std::int64_t to);

private:
    std::uint32_t m_seed = 0;
    SeedSource m_source;
};

} // namespace alearo
