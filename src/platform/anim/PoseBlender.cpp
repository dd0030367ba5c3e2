#include "platform/anim/PoseBlender.h"

#include <cstring>

#include "platform/object/Transform.h"

namespace nr {

void PoseBlender::Bind(Transform* root) {
    skeleton_.Build(root);
    driven_.clear();
    slotOfBone_.assign(static_cast<size_t>(skeleton_.size()), -1);
    tracks_.clear();
    clips_.clear();
    pos_.clear();
    rot_.clear();
    total_ = 0.0f;
}

int PoseBlender::DriveIndex(int bone) {
    if (bone < 0) return -1;
    int& slot = slotOfBone_[static_cast<size_t>(bone)];
    if (slot < 0) {
        slot = static_cast<int>(driven_.size());
        driven_.push_back(bone);
        pos_.emplace_back();
        rot_.emplace_back(0.0f, 0.0f, 0.0f, 0.0f);
        // A new driven bone changes every clip's slot table.
        for (auto& [clip, table] : tracks_) table.push_back(-1);
    }
    return slot;
}

void PoseBlender::Drive(const Transform* bone) { DriveIndex(skeleton_.IndexOf(bone)); }

const std::vector<int>& PoseBlender::TracksOf(const AnimationClip* clip) {
    auto it = tracks_.find(clip);
    if (it != tracks_.end()) return it->second;
    std::vector<int> slots;
    for (size_t t = 0; t < clip->tracks.size(); ++t) slots.push_back(DriveIndex(skeleton_.Find(clip->tracks[t].bone)));
    std::vector<int> table(driven_.size(), -1);
    for (size_t t = 0; t < slots.size(); ++t)
        if (slots[t] >= 0) table[static_cast<size_t>(slots[t])] = static_cast<int>(t);
    return tracks_.emplace(clip, std::move(table)).first->second;
}

void PoseBlender::Add(const AnimationClipRef& clip, float clipTime, float weight) {
    if (!clip || weight <= 1e-5f || skeleton_.empty()) return;
    if (tracks_.find(clip.get()) == tracks_.end()) clips_.push_back(clip);
    const std::vector<int>& table = TracksOf(clip.get());
    for (size_t s = 0; s < driven_.size(); ++s) {
        int bone = driven_[s];
        Vector3 p = skeleton_.restPosition(bone);
        Quaternion q = skeleton_.restRotation(bone);
        if (int t = table[s]; t >= 0) {
            const BoneTrack& track = clip->tracks[static_cast<size_t>(t)];
            if (!track.rotation.empty())
                q = track.rotationIsTurn ? q * track.SampleRotation(clipTime) : track.SampleRotation(clipTime);
            if (!track.position.empty()) {
                Vector3 k = track.SamplePosition(clipTime);
                p = track.positionIsOffset ? p + k : k;
            }
        }
        pos_[s] += p * weight;
        // Keep every share in one hemisphere so opposite-signed equal rotations add up.
        Quaternion& acc = rot_[s];
        float sign = Quaternion::Dot(acc, q) < 0.0f ? -weight : weight;
        acc = Quaternion(acc.x + q.x * sign, acc.y + q.y * sign, acc.z + q.z * sign, acc.w + q.w * sign);
    }
    total_ += weight;
}

void PoseBlender::Apply() {
    if (total_ <= 0.0f) return;
    float inv = 1.0f / total_;
    for (size_t s = 0; s < driven_.size(); ++s) {
        Transform* t = skeleton_.bone(driven_[s]);
        // A write moves every bone below; most positions stay at rest from frame to frame.
        Vector3 p = pos_[s] * inv;
        if ((t->localPosition() - p).SqrMagnitude() > 1e-12f) t->SetLocalPosition(p);
        // Bones the pose leaves where they are (nothing keys them, or the same pose again) keep
        // their transforms, and what hangs below them is not worked out again.
        // (The transform keeps the rotation normalized once more; that is what is compared.)
        const Quaternion q = Quaternion::Normalize(rot_[s]);
        const Quaternion kept = q.Normalized(), cur = t->localRotation();
        if (std::memcmp(&kept, &cur, sizeof kept) != 0) t->SetLocalRotation(q);
        pos_[s] = Vector3();
        rot_[s] = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    }
    total_ = 0.0f;
}

}  // namespace nr
