#pragma once
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"

namespace nr {

// Small helpers of the menu screens, which are wired from scene data where a reference or a
// catalogue entry may be missing.

// Shows or hides `go` when it is set.
inline void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Entry `i` of a catalogue list, or `fallback` when the list is shorter.
template <class T>
T At(const std::vector<T>& v, int i, T fallback = T{}) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : fallback;
}

}  // namespace nr
