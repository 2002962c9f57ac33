#pragma once

// Checks that two draws taken together are independent: over many draws each
// pair of values comes up about as often as any other.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// `draw` gives one pair of values, each from 0 to `values` - 1. Every one of
// the values * values pairs must lie within five standard deviations of its
// fair share. Returns the share of equal pairs, for the message.
inline double expectFairPairs(int values, int draws, const std::function<std::pair<int, int>()> &draw)
{
    std::vector<int> counts(std::size_t(values * values), 0);
    int equal = 0;
    for (int i = 0; i < draws; ++i) {
        const auto [a, b] = draw();
        EXPECT_TRUE(a >= 0 && a < values && b >= 0 && b < values) << a << ", " << b;
        if (a < 0 || a >= values || b < 0 || b >= values)
            return 0;
        ++counts[std::size_t(a * values + b)];
        equal += a == b;
    }
    const double fair = double(draws) / double(values * values);
    const double spread = 5 * std::sqrt(fair);
    for (int a = 0; a < values; ++a)
        for (int b = 0; b < values; ++b)
            EXPECT_NEAR(counts[std::size_t(a * values + b)], fair, spread)
                << "pair (" << a << ", " << b << "); equal pairs " << 100.0 * equal / draws << " %";
    return double(equal) / draws;
}
