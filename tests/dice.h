#pragma once
// Forcing the program-wide random generator in tests: a seed is searched so
// that the next draws come out as wanted.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/random.h"

inline constexpr std::uint32_t multiplier = 134775813u;

// Sets the seed so that the next draws R(n) give the wanted values (a value
// of -1 after the first takes whatever comes): walks the states whose first draw fits and
// checks the rest, then works back to the seed.
inline void setdraws(const std::vector<std::pair<int, int>>& draws)
{
    std::uint32_t inverse = multiplier; // Newton's step for an inverse mod 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - multiplier * inverse;
    auto [n0, v0] = draws.front();
    ASSERT_GE(v0, 0) << "the first draw must be given";
    std::uint64_t lo = ((std::uint64_t(v0) << 32) + n0 - 1) / n0;
    std::uint64_t hi = ((std::uint64_t(v0 + 1) << 32) + n0 - 1) / n0;
    for (std::uint64_t first = lo; first < hi; ++first) {
        std::uint32_t state = static_cast<std::uint32_t>(first);
        bool fits = true;
        for (size_t i = 1; i < draws.size() && fits; ++i) {
            state = state * multiplier + 1u;
            fits = draws[i].second < 0
                || int((std::uint64_t(state) * std::uint32_t(draws[i].first)) >> 32) == draws[i].second;
        }
        if (!fits)
            continue;
        std::uint32_t seed = (static_cast<std::uint32_t>(first) - 1u) * inverse;
        setrandseed(seed);
        for (auto [n, value] : draws) {
            int drawn = Random(n);
            if (value >= 0)
                ASSERT_EQ(drawn, value) << "seed search is wrong";
        }
        setrandseed(seed);
        return;
    }
    FAIL() << "no seed gives these draws";
}

// Dice of R(100) + 1.
inline void setdice(std::initializer_list<int> dice)
{
    std::vector<std::pair<int, int>> draws;
    for (int d : dice)
        draws.push_back({100, d - 1});
    setdraws(draws);
}

// The seed after count draws from the current one (the current seed stays).
inline std::uint32_t seedafter(int count)
{
    std::uint32_t seed = randseed();
    for (int i = 0; i < count; ++i)
        seed = seed * multiplier + 1u;
    return seed;
}
