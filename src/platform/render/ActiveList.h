#pragma once
#include <vector>

namespace nr {

// The live, enabled instances of one component type, kept by their OnEnable / OnDisable so the
// renderer never searches the object tree. Each instance holds its slot number; removal swaps
// the last entry into the gap.
template <class T>
class ActiveList {
public:
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
    }
    // `slotOf` reaches the slot field of the entry that moves into the gap.
    template <class SlotOf>
    void Remove(int& slot, SlotOf&& slotOf) {
        if (slot < 0 || slot >= static_cast<int>(items_.size())) {
            slot = -1;
            return;
        }
        T* last = items_.back();
        items_[slot] = last;
        slotOf(last) = slot;
        items_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace nr
