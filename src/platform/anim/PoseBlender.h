#pragma once
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Skeleton.h"

namespace nr {

class Transform;

// Blends weighted clip samples into the bones of one skeleton and writes them. Only driven
// bones are written: those some bound clip keys, plus any added with Drive. A driven bone that a
// clip does not key takes its rest pose in that clip's share, so every write is a whole pose
// (it also puts back bones a ragdoll has pulled out of place).
class PoseBlender {
public:
    void Bind(Transform* root);
    bool bound() const { return !skeleton_.empty(); }
    const Skeleton& skeleton() const { return skeleton_; }
    // Writes this bone on every Apply (IK chains): rest pose unless a clip keys it.
    void Drive(const Transform* bone);
    // Adds a clip sampled at `clipTime` seconds with a weight; weights are normalized in Apply.
    void Add(const AnimationClipRef& clip, float clipTime, float weight);
    // Writes the blended pose; nothing when no clip was added since the last Apply.
    void Apply();

private:
    const std::vector<int>& TracksOf(const AnimationClip* clip);
    int DriveIndex(int bone);

    Skeleton skeleton_;
    std::vector<int> driven_;                                            // skeleton indices
    std::vector<int> slotOfBone_;                                        // skeleton index -> driven slot or -1
    std::unordered_map<const AnimationClip*, std::vector<int>> tracks_;  // per driven slot: track or -1
    std::vector<AnimationClipRef> clips_;  // keeps bound clips alive while their key is used
    std::vector<Vector3> pos_;
    std::vector<Quaternion> rot_;
    float total_ = 0.0f;
};

}  // namespace nr
