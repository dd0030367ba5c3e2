#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/PoseBlender.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// Legacy clips played by clipName on the bones below this object, without a controller: Play cuts
// to a clip, CrossFade fades to it; a clip that does not loop stops at its end holding its last
// pose. Clip events call the named operations on this object's components.
class Animation : public Component {
    NR_COMPONENT(Animation, Component);

public:
    AnimationClipRef clip;                // the default clip
    std::vector<AnimationClipRef> clips;  // every clip that can be played by clipName
    bool playAutomatically = true;
    float speed = 1.0f;

    // Plays the default clip, or one by clipName; false (with a warning) if there is none of that clipName.
    bool Play();
    bool Play(const std::string& clipName);
    void PlayByName(const std::string& clipName) { Play(clipName); }
    void CrossFade(const std::string& clipName, float fadeLength = 0.3f);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& clipName) const;
    // Seconds into the playing clip of that clipName, or -1.
    float TimeOf(const std::string& clipName) const;

    // One frame of `dt` seconds: advance, blend, write the pose, run due events.
    void Animate(float dt);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playing {
        AnimationClipRef clip;
        float time = 0.0f;
        float weight = 1.0f;
        float fadeRate = 0.0f;  // weight change per second
        bool fresh = true;
    };
    AnimationClipRef Find(const std::string& clipName) const;
    PoseBlender pose_;
    std::vector<Playing> playing_;
};

}  // namespace nr
