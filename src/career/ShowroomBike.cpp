/*
 * Shows a bike's parts up to a given count, turns a stand at a steady rate and fits a camera to a
 * frame of the interface. The three components share no state. The turntable finds its showroom in
 * Start, then adds to an owed angle in every Update and turns by it once Seen agrees. The camera
 * fitting runs in LateUpdate.
 */
#include "career/ShowroomBike.h"

#include <cmath>

#include "career/LevelClearFirstTime.h"

#include "platform/object/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace nr {

void ShowroomBike::Reflect(TypeBuilder<ShowroomBike>& t) {
    t.Field("wheels", &ShowroomBike::wheels);
    t.Field("drivetrain", &ShowroomBike::drivetrain);
    t.Field("springs", &ShowroomBike::springs);
    t.Field("handle", &ShowroomBike::handle);
    t.Field("body", &ShowroomBike::body);
    t.Field("partsShown", &ShowroomBike::partsShown);
    t.Method("UpdateVehicle", &ShowroomBike::UpdateVehicle);
}

void ShowroomBike::UpdateVehicle(int number) {
    if (number < 0 || number > 5) return;
    // The array order is the build order: with number 2, wheels and drivetrain are shown and
    // springs, handle and body are hidden.
    const std::vector<Ref<GameObject>>* parts[] = {&wheels, &drivetrain, &springs, &handle, &body};
    for (int i = 0; i < 5; ++i)
        for (const Ref<GameObject>& o : *parts[i])
            if (o) o->SetActive(i < number);
    partsShown = number;
}

void Turntable::Reflect(TypeBuilder<Turntable>& t) {
    t.Field("degreesPerSecond", &Turntable::degreesPerSecond);
    t.Field("unscaledTime", &Turntable::unscaledTime);
}

void Turntable::Start() { showroom_ = GetComponent<LevelClearFirstTime>(); }

bool Turntable::Seen() const {
    // With no showroom beside it there is no camera to wait for, so the turn is made at once.
    if (!showroom_) return true;
    GameObject* bikeCam = showroom_->bikeCam;
    GameObject* partsCam = showroom_->PartsCam;
    return (bikeCam && bikeCam->activeInHierarchy()) || (partsCam && partsCam->activeInHierarchy());
}

void Turntable::Update() {
    float dt = unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // Whole turns are dropped because they do not change the heading: 13 s unseen at 30 degrees
    // per second owes 390, kept as 30.
    owed_ = std::fmod(owed_ + degreesPerSecond * dt, 360.0f);
    if (owed_ == 0.0f || !Seen()) return;
    transform()->Rotate(Vector3::up(), owed_, Space::World);
    owed_ = 0.0f;
}

void ViewportFromRect::Reflect(TypeBuilder<ViewportFromRect>& t) { t.Field("frame", &ViewportFromRect::frame); }

void ViewportFromRect::LateUpdate() {
    auto* cam = GetComponent<Camera>();
    RectTransform* rt = frame;
    if (!cam || !rt || Screen::width <= 0 || Screen::height <= 0) return;
    Rect r = rt->screenRect();  // window pixels, origin top left
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // The viewport's y runs up from the bottom, so the frame's lower edge is flipped: in a window
    // 500 high, a frame at y 50 and 100 high gives 1 - 150/500 = 0.7.
    cam->rect = Rect{r.x / w, 1.0f - (r.y + r.height) / h, r.width / w, r.height / h};
}

}  // namespace nr
