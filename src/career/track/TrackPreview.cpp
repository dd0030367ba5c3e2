/*
 * Instantiates one level's template when the component awakes, switches its elements on and moves
 * the bike onto the track. The pose comes from the template's StartPoint, or one metre above the
 * origin if there is none. The same name also picks the level file, whose layout gives the logged
 * length and, with NR_PREVIEW_AT set, a pose that replaces the first.
 */
#include "career/track/TrackPreview.h"

#include <cstdio>
#include <cstdlib>

#include "career/track/CareerTrackTypes.h"
#include "career/track/LevelBuilder.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackLayout.h"
#include "career/track/TrackTheme.h"
#include "platform/object/Debug.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

void TrackPreview::Reflect(TypeBuilder<TrackPreview>& t) {
    t.Field("level", &TrackPreview::level);
    t.Field("bike", &TrackPreview::bike);
}

void TrackPreview::Awake() {
    // Text that is not a number reads as 0 here, so it selects level 0 and not the value of the
    // field.
    if (const char* env = std::getenv("NR_PREVIEW_LEVEL")) level = std::atoi(env);
    char file[64];
    // Level 7 becomes "levels/career/level07".
    std::snprintf(file, sizeof file, "levels/career/level%02d", level);
    GameObject* root = Instantiate(TemplateRef{file}, Vector3::zero(), Quaternion::identity());
    if (!root) return;
    if (Transform* e = root->transform()->Find("Elements")) e->gameObject()->SetActive(true);
    Transform* start = root->transform()->Find("StartPoint");
    Vector3 pos = start ? start->position() : Vector3{0, 1, 0};
    Quaternion rot = start ? start->rotation() : Quaternion::identity();
    LevelDescription d = LevelFileParser::ParseFile(CareerLevelFile(file));
    TrackLayout layout(d, TrackTheme::Get(d.theme));
    Debug::Log(std::string(file) + ": \"" + d.name + "\", " + std::to_string(static_cast<int>(layout.Length())) +
               " m of track");
    if (const char* at = std::getenv("NR_PREVIEW_AT")) {
        TrackPose p = layout.PoseAt(static_cast<float>(std::atof(at)));
        pos = p.position + Vector3::up() * LevelBuilder::kRideHeight;
        rot = p.Heading();
    }
    if (GameObject* b = bike.get()) {
        b->transform()->SetPositionAndRotation(pos, rot);
        if (Rigidbody* rb = b->GetComponent<Rigidbody>()) {
            // The body is given the same pose as the transform, so that physics starts from where
            // the bike is shown.
            rb->SetPosition(pos);
            rb->SetRotation(rot);
        }
    }
}

}  // namespace nr
