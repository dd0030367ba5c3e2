/*
 * Keeps resets in a function-local list, so static initialisers can register in whatever order
 * they run; ResetAll calls them in order of registration.
 */
#include "platform/object/StaticReset.h"

#include <vector>

namespace nr {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void StaticReset::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticReset::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace nr
