/*
 * Builds a fixed scene for looking at traffic cars, all of it in Awake. Environment variables can
 * override the theme and car fields; three road segments are then laid and stripped of the cars
 * they list, and the chosen cars are put on the road standing still. A negative car index gives a
 * line-up of up to six cars, any other index a single car with the camera framed on it. The cars
 * are placed whether or not a camera is set.
 */
#include "highway/TrafficCarPreview.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "highway/ProceduralRoadGenerator.h"
#include "highway/TrafficCarLights.h"
#include "highway/TrafficCarMovement.h"
#include "highway/TransitionTriggerController.h"
#include "platform/object/Debug.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"

namespace nr {

void TrafficCarPreview::Reflect(TypeBuilder<TrafficCarPreview>& t) {
    t.Field("Cars", &TrafficCarPreview::Cars);
    t.Field("Camera", &TrafficCarPreview::Camera);
    t.Field("Generator", &TrafficCarPreview::Generator);
    t.Field("Lanes", &TrafficCarPreview::Lanes);
    t.Field("theme", &TrafficCarPreview::theme);
    t.Field("car", &TrafficCarPreview::car);
}

namespace {
std::string Env(const char* name, const char* fallback = "") {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}
}  // namespace

void TrafficCarPreview::Awake() {
    // An unset or empty variable leaves the field's own value in place. The remainder wraps larger
    // numbers into the three roads, so 4 selects index 1.
    if (!Env("NR_PREVIEW_THEME").empty()) theme = std::atoi(Env("NR_PREVIEW_THEME").c_str()) % 3;
    if (!Env("NR_PREVIEW_CAR").empty()) car = std::atoi(Env("NR_PREVIEW_CAR").c_str());
    const std::string view = Env("NR_PREVIEW_VIEW", "chase");
    const std::string lights = Env("NR_PREVIEW_LIGHTS");
    static const char* const kRoads[] = {"highway/desert-road", "highway/forest-road", "highway/city-road"};
    World* w = gameObject()->world();

    // Road from 150 m behind the camera to 300 m ahead (the road runs along world -X).
    GameObject* here = nullptr;
    // The segments land at x = 150, 0 and -150; the middle one is kept in `here` to become the
    // generator's current road.
    for (int i = -1; i <= 1; ++i) {
        GameObject* seg = w->Instantiate(TemplateRef{kRoads[theme]}, {-150.0f * i, 0, 0}, Quaternion::identity());
        if (i == 0) here = seg;
        // Only the cars being looked at: the segment's own traffic goes.
        if (auto* trigger = seg ? seg->GetComponentInChildren<TransitionTriggerController>(true) : nullptr) {
            for (Ref<GameObject>& c : trigger->InitiatedCars)
                if (c) {
                    c->SetActive(false);
                    Object::Destroy(c.get());
                }
            trigger->InitiatedCars.clear();
        }
    }
    if (ProceduralRoadGenerator* g = Generator) g->CurrentRoadObject = here;

    const Quaternion heading = Quaternion::Euler(0, -90, 0);  // cars drive along -X
    auto place = [&](int index, Vector3 at) -> GameObject* {
        // An index outside Cars yields null rather than a car, and the single-car path still
        // places its camera.
        if (index < 0 || index >= static_cast<int>(Cars.size())) return nullptr;
        GameObject* c = w->Instantiate(Cars[static_cast<size_t>(index)], at, heading);
        if (!c) return nullptr;
        // Parked where it is framed: driving on, the car would be 27 m down the road after a second.
        if (auto* m = c->GetComponent<TrafficCarMovement>()) {
            // Both speeds must be zero, since a car on an open road picks up again towards
            // CarOriginalSpeed. The hugely negative LaneChangeTime keeps the 3.5 s cruise from
            // running out, so the car stays in its lane.
            m->speed = m->CarOriginalSpeed = 0.0f;
            m->LaneChangeTime = -1e9f;
        }
        size_t triangles = 0;
        for (MeshFilter* mf : c->GetComponentsInChildren<MeshFilter>(true))
            if (mf->mesh) triangles += mf->mesh->triangles.size() / 3;
        Debug::Log(fmt::format("{}: {} triangles", Cars[static_cast<size_t>(index)].name, triangles));
        if (auto* l = c->GetComponent<TrafficCarLights>(); l && lights == "brake") l->brakeTimer = 1e9f;
        // Lights at most one indicator; any other value of `lights` matches neither side.
        for (const char* side : {"left", "right"})
            if (lights == side)
                if (Transform* t = c->transform()->Find(lights == "left" ? "LeftIndicator" : "RightIndicator"))
                    t->gameObject()->SetActive(true);
        return c;
    };
    auto lane = [&](size_t i) { return i < Lanes.size() ? Lanes[i] : 0.0f; };
    GameObject* cam = Camera;
    if (car < 0) {
        // Traffic ahead of the rider: staggered over the four lanes.
        const float ahead[] = {14, 24, 33, 45, 56, 68};
        // Indices into Lanes, paired with the distances above: the first car stands at x = -14 in
        // Lanes[2], the second at x = -24 in Lanes[1].
        const size_t lanes[] = {2, 1, 3, 0, 2, 1};
        for (size_t i = 0; i < Cars.size() && i < 6; ++i) place(static_cast<int>(i), {-ahead[i], 0, lane(lanes[i])});
        if (cam) cam->transform()->SetPositionAndRotation({6.0f, 3.4f, 0.8f}, Quaternion::Euler(12, -90, 0));
        return;
    }
    const Vector3 at{-20.0f, 0, lane(2)};
    GameObject* shown = place(car, at);
    if (!cam) return;
    Vector3 eye;
    Vector3 look = at + Vector3{0, 0.9f, 0};
    if (view == "side") eye = at + Vector3{0, 1.6f, 9.0f};
    else if (view == "front") eye = at + Vector3{-7.5f, 2.2f, 3.5f};
    else if (view == "rear") eye = at + Vector3{7.5f, 2.4f, -3.5f};
    else eye = at + Vector3{7.0f, 2.6f, -0.7f};  // the chase camera's view of a car ahead
    // Longer cars are seen from further off.
    if (const BoxCollider* box = shown ? shown->GetComponent<BoxCollider>() : nullptr)
        eye = at + (eye - at) * std::fmax(1.0f, box->size.z / 4.6f);
    // The offset from the car has been stretched by box length over 4.6, never below 1: a 9.2 m
    // box doubles the side view's 9 m to 18 m. The look point stays 0.9 m above the road, so the
    // rotation has to be worked out after the stretch.
    cam->transform()->SetPositionAndRotation(eye, Quaternion::LookRotation(look - eye, Vector3::up()));
}

}  // namespace nr
