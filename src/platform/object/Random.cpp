/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister engine, so each draw shifts
 * what later ones return. The engine starts from seed 12345, and the registered reset returns it
 * there.
 */
#include "platform/object/Random.h"

#include "platform/object/StaticReset.h"

namespace nr {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(12345);
    return e;
}

void Random::InitState(uint64_t seed) { engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(engine());
}

float Random::value() { return Range(0.0f, 1.0f); }

NR_STATIC_RESET(Random, { Random::InitState(12345); });

}  // namespace nr
