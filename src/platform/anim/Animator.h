#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AvatarIKGoal.h"
#include "platform/anim/AvatarIKHint.h"
#include "platform/anim/IKLimbs.h"
#include "platform/anim/PoseBlender.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// Plays an animation controller on the bones below its object: parameters drive the state
// machine, states play clips or blends, transitions cross-fade. After the pose is written each
// frame the object's components get OnAnimatorIK, where they may set the four limb goals; the
// goals are then solved by the two-bone solver. Goal positions and rotations start each frame
// at the animated pose (a goal with weight but no new target keeps the animated limb); the
// weights stay as last set.
class Animator : public Component {
    NR_COMPONENT(Animator, Component);

public:
    AnimatorControllerRef runtimeAnimatorController;
    float speed = 1.0f;
    IKLimbs limbs;

    // Parameters by param. An unknown param or a different type logs a warning and changes nothing.
    void SetFloat(const std::string& param, float value);
    void SetInteger(const std::string& param, int value);
    void SetBool(const std::string& param, bool value);
    void SetTrigger(const std::string& param);
    void ResetTrigger(const std::string& param);
    float GetFloat(const std::string& param) const;
    int GetInteger(const std::string& param) const;
    bool GetBool(const std::string& param) const;

    // Jumps straight to a state (normalized time 0..1 into it); an unknown param logs a warning.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Cross-fades from the current state to another over `duration` seconds.
    void CrossFade(const std::string& stateName, float duration, float normalizedTime = 0.0f);
    // Play from the start, for scene-bound actions and animation events.
    void PlayState(const std::string& stateName) { Play(stateName); }

    std::string GetCurrentStateName() const;
    std::string GetNextStateName() const;  // empty when not in a transition
    bool IsInTransition() const { return next_ >= 0; }
    float GetCurrentNormalizedTime() const { return curTime_; }
    // Share of a state in the pose now (0..1).
    float GetStateWeight(const std::string& stateName) const;

    // The limb goals (world space) and their weights (0..1).
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    // Where the knee or elbow should point, with a weight; without one the limb bends as animated.
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    // The end bone of a limb, or null.
    Transform* GetBoneTransform(AvatarIKGoal goal) const;

    // One frame of `dt` seconds: state machine, pose, animation events, OnAnimatorIK, IK.
    void Animate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct GoalState {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct HintState {
        Vector3 position;
        float weight = 0.0f;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Chain {
        Transform* upper = nullptr;
        Transform* mid = nullptr;
        Transform* end = nullptr;
    };

    const GoalState& Goal(AvatarIKGoal g) const { return goals_[static_cast<size_t>(g)]; }
    void Bind();
    Value* Param(const std::string& param, AnimatorControllerParameterType type, const char* op);
    const Value* Param(const std::string& param, AnimatorControllerParameterType type) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void StartTransition(int to, float duration, float offset);
    float StateLength(int state) const;
    void SampleState(int state, float normalizedTime, float prevNormalizedTime, float weight);
    void CollectEvents(const AnimationClip& clip, float prevNorm, float norm);
    void RunIK();

    AnimatorControllerRef bound_;
    PoseBlender pose_;
    std::array<Chain, 4> chains_{};
    std::array<GameObject*, 4> chainEnds_{};
    std::array<GoalState, 4> goals_{};
    std::array<HintState, 4> hints_{};
    std::vector<Value> values_;
    std::vector<float> blendWeights_;
    mutable std::vector<float> lengthWeights_;  // StateLength's blend weights
    std::vector<Component*> ikTargets_;         // the components OnAnimatorIK goes to this frame
    std::vector<const AnimationEvent*> firing_;
    mutable std::set<std::string> warned_;
    bool curFresh_ = true;  // the current state has just begun: events at its time 0 are due
    bool nextFresh_ = true;
    int current_ = -1;
    float curTime_ = 0.0f;  // normalized time of the current state
    int next_ = -1;
    float nextTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
};

}  // namespace nr
