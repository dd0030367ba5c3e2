/*
 * In the late update the camera moves part of the way towards the first active entry in the list,
 * or jumps straight there after being enabled.
 */
#include "menu/MenuCameraBrain.h"

#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace nr {

void MenuCameraBrain::Reflect(TypeBuilder<MenuCameraBrain>& t) {
    t.Field("virtualCameras", &MenuCameraBrain::virtualCameras);
    t.Field("blendRate", &MenuCameraBrain::blendRate);
}

void MenuCameraBrain::OnEnable() { snap_ = true; }

void MenuCameraBrain::LateUpdate() {
    for (auto& v : virtualCameras) {
        if (!v || !v->activeInHierarchy()) continue;
        Transform* from = v->transform();
        // At 60 frames a second and rate 6, k is 0.1; the clamp stops a long frame overshooting.
        float k = snap_ ? 1.0f : Mathf::Clamp01(Time::unscaledDeltaTime * blendRate);
        transform()->SetPosition(Vector3::Lerp(transform()->position(), from->position(), k));
        transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), from->rotation(), k));
        // Cleared only here, so the jump stays pending while no camera is active.
        snap_ = false;
        return;
    }
}

}  // namespace nr
