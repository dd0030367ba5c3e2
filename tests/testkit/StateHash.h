#pragma once
#include <cstdint>

namespace nr {
class World;
namespace test {
// A hash of every live object's registered state (names, poses, fields); equal hashes mean the
// same state, for determinism checks.
uint64_t StateHash(const World& world);
}  // namespace test
}  // namespace nr
