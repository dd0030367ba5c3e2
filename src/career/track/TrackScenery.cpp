/*
 * Instantiates the named template under this object, at its pose, on the first enable that finds a
 * name set.
 */
#include "career/track/TrackScenery.h"

#include "platform/object/Debug.h"
#include "platform/object/LoadError.h"
#include "platform/object/World.h"

namespace nr {

void TrackScenery::Reflect(TypeBuilder<TrackScenery>& t) {
    t.Field("track", &TrackScenery::track);
    t.Field("built", &TrackScenery::built);
}

void TrackScenery::OnEnable() {
    if (built || track.empty()) return;
    // Set before the attempt, so a template that fails to load is logged once and not retried on
    // later enables.
    built = true;
    try {
        Instantiate(TemplateRef{track}, transform()->position(), transform()->rotation(), transform());
    } catch (const LoadError& e) {
        Debug::LogError(transform()->Path() + ": " + e.what());
    }
}

}  // namespace nr
