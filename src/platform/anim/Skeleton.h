#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace nr {

class Transform;

// The bone hierarchy of an animated object: its own transform and every descendant, found by
// object name (the first of a name wins, depth first), with the local pose each had when bound.
class Skeleton {
public:
    void Build(Transform* root);
    bool empty() const { return bones_.empty(); }
    int size() const { return static_cast<int>(bones_.size()); }
    // Index of a bone by object name ("" is the root); -1 if there is none.
    int Find(const std::string& name) const;
    int IndexOf(const Transform* bone) const;
    Transform* bone(int i) const { return bones_[static_cast<size_t>(i)]; }
    const Vector3& restPosition(int i) const { return restPosition_[static_cast<size_t>(i)]; }
    const Quaternion& restRotation(int i) const { return restRotation_[static_cast<size_t>(i)]; }

private:
    void Add(Transform* t);
    std::vector<Transform*> bones_;
    std::vector<Vector3> restPosition_;
    std::vector<Quaternion> restRotation_;
    std::unordered_map<std::string, int> byName_;
};

}  // namespace nr
