/*
 * Each draw steps m_seed once and scales it to the span, so equal seeds and equal calls repeat the
 * same values until randomize() reseeds.
 */
#include "pageparts/Random.h"

#include <algorithm>

namespace alearo {

Random::Random(SeedSource source)
    : m_source(std::move(source))
{
}

void Random::randomize()
{
    if (m_source)
        m_seed = m_source();
}

std::int32_t Random::below(std::int32_t n)
{
    m_seed = m_seed * 134775813u + 1u;
    // The widened seed is never negative, so n alone sets the sign: a seed of 0x80000000 gives 5
    // for n = 10.
    const std::int64_t product = static_cast<std::int64_t>(m_seed) * n;
    return static_cast<std::int32_t>(product >> 32);
}

std::int32_t Random::range(std::int32_t from, std::int32_t to)
{
    if (from > to)
        return below(from - to) + to;
    return below(to - from) + from;
}

std::int64_t Random::range64(std::int64_t from, std::int64_t to)
{
    const std::int64_t low = from > to ? to : from;
    // The cap keeps the product with a 32-bit seed within 64 unsigned bits.
    const std::uint64_t span = std::min<std::uint64_t>(std::uint64_t(from > to ? from - to : to - from),
                                                       std::uint64_t(1) << 32);
    m_seed = m_seed * 134775813u + 1u;
    return low + std::int64_t((std::uint64_t(m_seed) * span) >> 32);
}

} // namespace alearo
