#pragma once
#include <cstdint>
#include <random>

namespace nr {

// The game's random numbers, seeded by --seed so runs repeat.
struct Random {
    static void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float value();
    static std::mt19937_64& engine();
};

}  // namespace nr
