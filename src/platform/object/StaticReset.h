#pragma once
#include <functional>

namespace nr {

// Class-wide state (singleton Instance fields, caches) registers a reset here; the test
// harness and scenario runner call ResetAll() between runs.
struct StaticReset {
    static void Add(std::function<void()> reset);
    static void ResetAll();
};

// Registers a reset at start-up: NR_STATIC_RESET(MyClass, { MyClass::Instance = nullptr; });
#define NR_STATIC_RESET(Tag, ...) \
    static const bool nr_static_reset_##Tag = (::nr::StaticReset::Add([] __VA_ARGS__), true)

}  // namespace nr
