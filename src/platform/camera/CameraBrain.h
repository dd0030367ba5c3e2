#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraBlendOverride.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/ActiveList.h"

namespace nr {

class World;

// Sits on the real camera and shows the live virtual camera of highest priority. When that
// changes it blends from what it shows now to the new camera (the default blend, or the first
// matching override); a blend that is interrupted starts the next from wherever it got to.
// Moves its own object and sets its Camera's lens. While the brain is disabled the real camera
// is left alone (another rig may drive it); re-enabled, it cuts to the live camera.
class CameraBrain : public Component {
    NR_COMPONENT(CameraBrain, Component);

public:
    CameraBrain();
    ~CameraBrain() override;

    CameraBlend defaultBlend;
    std::vector<CameraBlendOverride> customBlends;
    bool ignoreTimeScale = false;  // blend on real time (blends go on while the game is paused)

    // The camera being shown or blended to; null when none is live.
    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }
    // Seconds into the present blend and its length.
    float BlendElapsed() const { return blendElapsed_; }
    float BlendDuration() const { return blend_.time; }
    // The pose and lens shown after the last update.
    const CameraState& Output() const { return output_; }
    // The blend the brain would use going from one named camera to another.
    CameraBlend BlendBetween(const std::string& from, const std::string& to) const;

    void SetBrainEnabled(bool value);

    // Picks, blends and places the real camera (the camera system calls it after the virtual
    // cameras moved).
    void UpdateBrain(float scaledDt, float realDt);

    static std::vector<CameraBrain*> AllLive(const World* world);

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<CameraBrain>& Active();
    VirtualCamera* Choose() const;
    void Apply(const CameraState& s);

    int activeSlot_ = -1;
    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> from_;  // the outgoing camera while it stays live, else empty
    CameraState fromState_;    // the outgoing pose (frozen when from_ is empty)
    CameraBlend blend_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool hasOutput_ = false;
    CameraState output_;
};

}  // namespace nr
