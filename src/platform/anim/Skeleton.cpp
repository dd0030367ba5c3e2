/*
 * Records a transform tree depth first, parents before children, with each local pose at the time
 * of Build, and resolves names or transforms to indices in that list.
 */
#include "platform/anim/Skeleton.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace nr {

void Skeleton::Build(Transform* root) {
    bones_.clear();
    restPosition_.clear();
    restRotation_.clear();
    byName_.clear();
    if (!root) return;
    Add(root);
    // Set after the walk, so the empty name means the root even if a descendant has an empty name
    // too.
    byName_[""] = 0;
}

void Skeleton::Add(Transform* t) {
    int index = static_cast<int>(bones_.size());
    bones_.push_back(t);
    restPosition_.push_back(t->localPosition());
    restRotation_.push_back(t->localRotation());
    if (index > 0) byName_.emplace(t->gameObject()->name, index);
    for (Transform* c : t->children()) Add(c);
}

int Skeleton::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

int Skeleton::IndexOf(const Transform* bone) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i] == bone) return static_cast<int>(i);
    return -1;
}

}  // namespace nr
