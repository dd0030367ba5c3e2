/*
 * Brings the world back towards the origin once the watched object is too far out along X.
 * LateUpdate picks the object and works out the distance, and ShiftWorld moves the roots, updates
 * physics and records the shift.
 */
#include "highway/HighwayWorldRebase.h"

#include <cmath>
#include <vector>

#include "bike/BikeCameraInifiniteMode.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace nr {

void HighwayWorldRebase::Reflect(TypeBuilder<HighwayWorldRebase>& t) {
    t.Field("threshold", &HighwayWorldRebase::threshold);
    t.Field("segmentLength", &HighwayWorldRebase::segmentLength);
    t.Field("watched", &HighwayWorldRebase::watched);
    t.Field("rebases", &HighwayWorldRebase::rebases);
}

void HighwayWorldRebase::ShiftWorld(float dx) {
    // Roots are copied first: nothing is created or destroyed while they move, but the list
    // must not be walked while transforms notify the world.
    std::vector<GameObject*> roots = gameObject()->world()->roots();
    for (GameObject* r : roots) {
        // Children move with their root, so only roots are set; interface roots stay where they
        // are.
        if (!r || r->GetComponent<Canvas>() || r->GetComponent<RectTransform>()) continue;
        Vector3 p = r->transform()->position();
        r->transform()->SetPosition({p.x + dx, p.y, p.z});
    }
    // Hands the new positions to physics at once, so it does not go on working with the old ones.
    Physics::SyncTransforms();
    ++rebases;
    shiftedTotal += dx;
}

void HighwayWorldRebase::LateUpdate() {
    GameObject* w = watched;
    if (!w)
        if (BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance) w = cam->target;
    if (!w || segmentLength <= 0.0f) return;
    float x = w->transform()->position().x;
    if (std::fabs(x) < threshold) return;
    // At x = -3010 with 150 m segments this gives 20, and the shift of +3000 leaves the object at
    // -10. `threshold` has to be at least `segmentLength`, or the count can be 0.
    float segments = std::floor(std::fabs(x) / segmentLength);
    ShiftWorld((x < 0.0f ? 1.0f : -1.0f) * segments * segmentLength);
}

}  // namespace nr
