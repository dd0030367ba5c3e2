/*
 * Keeps the pose of a node in a tree: local position, rotation and scale are stored, and the world
 * matrix and rotation are computed from them when read. Setters change local values and call
 * MarkDirty, which passes down to the children; a later read brings outdated parents up to date
 * first and caches the result. World-space setters convert into the parent's space and end in the
 * same local values. SetParent also keeps the world's root list and the active state in step.
 */
#include "platform/object/Transform.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace nr {

void Transform::MarkDirty() {
    // Walk the subtree; stop where a transform is still dirty and its version unread since it
    // changed. Below such a one everything is too: computing a world matrix computes the
    // parents' first, and reading a version marks the parents read (MarkSeen).
    if (dirty_ && !seen_) return;
    dirty_ = true;
    seen_ = false;
    // Several changes with no read between them raise the version only once.
    ++version_;
    for (Transform* c : children_) c->MarkDirty();
}

// Stops at the first transform already marked, since its parents are marked too. Once marked, a
// transform gets a new version on its next change even if its matrix was not read.
void Transform::MarkSeen() const {
    for (const Transform* t = this; t && !t->seen_; t = t->parent_) t->seen_ = true;
}

// Fetches the parent's matrix by recursion, so reading a leaf also cleans the dirty parents above
// it.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is kept as a product of its own, because a matrix that also holds scale
            // does not give it directly.
            worldRotation_ = (parent_->rotation() * localRotation_).Normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    // The fourth column of the matrix holds the translation.
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

Quaternion Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies local scales axis by axis and ignores rotation, so below a rotated parent with uneven
// scale the result is only an approximation.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    if (parent_) SetLocalPosition(parent_->InverseTransformPoint(p));
    else SetLocalPosition(p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local one is the parent's inverse times q.
    if (parent_) SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
    else SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // As SetPosition then SetRotation (neither changes the parent's pose), with one walk of the
    // subtree for both.
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
    }
    MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().Inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

// The order of the product picks the space: q on the right turns about the transform's own axes, q
// on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

// Swings the position around the point, then turns the transform by the same q, so its facing
// relative to the point is kept.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::RemoveChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

// Moves this transform under newParent, or to the world's root list when that is null. The world
// pose and active state are read before unlinking, as they depend on the old parents. With
// worldPositionStays the local values are recomputed to keep the world pose; otherwise they stay
// as they are and apply relative to the new parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    World* w = go->world();
    if (parent_) parent_->RemoveChild(this);
    else if (w) w->RemoveRoot(go);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else if (w) w->AddRoot(go);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).Normalized();
            Vector3 ps = parent_->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives 3. A parent axis of 0 cannot be
            // undone, so the local scale becomes 0 there.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    // Comes after relinking, since the active state depends on the new parents; RefreshActive also
    // gets the state from before the move.
    go->InvalidateActive();
    if (w) w->RefreshActive(go, wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Goes down one path part at a time: "A/B" takes the first child named A and looks for B only
// there, without trying a second A. Empty parts are skipped, so "A//B" finds the same. An empty
// path returns this transform, but a path of slashes alone returns null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (Transform* c : cur->children_)
                if (c->gameObject()->name == part) {
                    next = c;
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this && !path.empty() ? nullptr : cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// A root takes its index from the world's list; 0 is also the result when it has no world or is
// not in that list.
int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        World* w = gameObject()->world();
        if (!w) return 0;
        const auto& roots = w->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return 0;
}

// Does nothing for a root. The index is applied after this transform is taken out, so it names the
// final place: in A, B, C, moving A to 1 gives B, A, C. An index past the end puts it last.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::DetachChildren() {
    // Copied because SetParent removes each child from children_ during the loop.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::string p = gameObject()->name;
    // Climbs to the root and puts each name in front, so the root's name comes first.
    for (Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name + "/" + p;
    return p;
}

}  // namespace nr
