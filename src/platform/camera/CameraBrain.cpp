/*
 * Shows the chosen virtual camera, or a blend towards it, through the real camera. UpdateBrain
 * asks Choose for the camera, looks up a blend with BlendBetween when the choice changes, and
 * passes the resulting state to Apply. Apply keeps that state in output_, which is where the next
 * blend starts from.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

namespace nr {

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
    // The numbers follow the declaration order of CameraBlendStyle and must change with it.
    EnumNames<CameraBlendStyle>::Set({{"Cut", 0}, {"Linear", 1}, {"EaseInOut", 2}, {"EaseIn", 3}, {"EaseOut", 4}});
    t.Field("defaultBlend", &CameraBrain::defaultBlend);
    t.Field("customBlends", &CameraBrain::customBlends);
    t.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
    t.Method("SetBrainEnabled", &CameraBrain::SetBrainEnabled);
}

ActiveList<CameraBrain>& CameraBrain::Active() {
    static ActiveList<CameraBrain> list;
    return list;
}

CameraBrain::CameraBrain() = default;

CameraBrain::~CameraBrain() {
    Active().Remove(activeSlot_, [](CameraBrain* b) -> int& { return b->activeSlot_; });
}

void CameraBrain::OnEnable() {
    // Whatever moved the camera meanwhile, the first update cuts to the live virtual camera.
    active_.reset();
    from_.reset();
    blending_ = false;
    hasOutput_ = false;
    Active().Add(this, activeSlot_);
}

void CameraBrain::OnDisable() {
    Active().Remove(activeSlot_, [](CameraBrain* b) -> int& { return b->activeSlot_; });
}

std::vector<CameraBrain*> CameraBrain::AllLive(const World* world) {
    std::vector<CameraBrain*> out;
    // The list is shared by all worlds, hence the filter.
    for (CameraBrain* b : Active().items())
        if (b->gameObject() && b->gameObject()->world() == world) out.push_back(b);
    return out;
}

void CameraBrain::SetBrainEnabled(bool value) { SetEnabled(value); }

CameraBlend CameraBrain::BlendBetween(const std::string& from, const std::string& to) const {
    // Exact pair first, then one side by name, then anything.
    const CameraBlendOverride* best = nullptr;
    int bestScore = -1;
    for (const auto& o : customBlends) {
        bool fromOk = o.from == "*" || o.from == from;
        bool toOk = o.to == "*" || o.to == to;
        if (!fromOk || !toOk) continue;
        // An exact pair scores 3, a named from 2, a named to 1 and two wildcards 0. Going from A
        // to B, an override A to * therefore beats * to B. The strict comparison below keeps the
        // earlier entry on a tie.
        int score = (o.from != "*" ? 2 : 0) + (o.to != "*" ? 1 : 0);
        if (score > bestScore) {
            best = &o;
            bestScore = score;
        }
    }
    return best ? best->blend : defaultBlend;
}

VirtualCamera* CameraBrain::Choose() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : VirtualCamera::AllLive(gameObject()->world())) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->liveOrder() > best->liveOrder()))
            best = c;
    }
    return best;
}

void CameraBrain::UpdateBrain(float scaledDt, float realDt) {
    float dt = ignoreTimeScale ? realDt : scaledDt;
    VirtualCamera* next = Choose();
    if (!next) {
        // Nothing live: the camera stays where it was shown last.
        active_.reset();
        from_.reset();
        blending_ = false;
        // output_ and hasOutput_ survive this return, so the next live camera can blend from the
        // last shown pose.
        return;
    }
    if (next != active_.get()) {
        VirtualCamera* prev = active_.get();
        CameraBlend b = BlendBetween(prev ? prev->gameObject()->name : std::string(), next->gameObject()->name);
        if (!hasOutput_ || b.IsCut()) {
            blending_ = false;
        } else {
            // From what is on screen now; the outgoing camera keeps moving while it stays live,
            // a blend cut short freezes where it got to.
            fromState_ = output_;
            from_ = (!blending_ && prev && prev->IsLive()) ? prev : nullptr;
            blend_ = b;
            // The update that starts a blend adds no dt, so its first frame has weight 0 and shows
            // the outgoing state.
            blendElapsed_ = 0;
            blending_ = true;
        }
        active_ = next;
    } else if (blending_) {
        blendElapsed_ += dt;
    }

    CameraState out = next->State();
    if (blending_) {
        // If the outgoing camera stops being live mid-blend, fromState_ keeps the last state read
        // from it and the blend carries on from there.
        if (from_ && from_->IsLive()) fromState_ = from_->State();
        else from_.reset();
        // The small tolerance absorbs rounding in the summed dt, which could otherwise leave the
        // blend running one more frame. At the end, out is already the incoming camera's own
        // state.
        if (blendElapsed_ >= blend_.time - 1e-5f) blending_ = false;
        else out = CameraState::Lerp(fromState_, out, blend_.Weight(blendElapsed_));
    }
    Apply(out);
}

void CameraBrain::Apply(const CameraState& s) {
    output_ = s;
    hasOutput_ = true;
    transform()->SetPositionAndRotation(s.position, s.rotation);
    // Without a Camera component the object still moves; only the lens is skipped.
    if (auto* cam = GetComponent<Camera>()) {
        cam->fieldOfView = s.lens.fieldOfView;
        cam->nearClipPlane = s.lens.nearClipPlane;
        cam->farClipPlane = s.lens.farClipPlane;
    }
}

}  // namespace nr
