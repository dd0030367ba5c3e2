#include "bike/BikeCamera.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"
#include "platform/math/Mathf.h"
#include "bike/GliderCamSet.h"
#include "bike/GliderInput.h"
#include "platform/input/Input.h"
#include "platform/object/LoadContext.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

void BikeCamera::Reflect(TypeBuilder<BikeCamera>& t) {
    t.Field("target", &BikeCamera::target);
    t.Field("BikerMan", &BikeCamera::BikerMan);
    t.Field("isGlider", &BikeCamera::isGlider);
    t.Field("smooth", &BikeCamera::smooth);
    t.Field("distance", &BikeCamera::distance);
    t.Field("height", &BikeCamera::height);
    t.Field("Angle", &BikeCamera::Angle);
    t.Field("cameraSwitchView", &BikeCamera::cameraSwitchView);
    t.Field("lineOfSightMask", &BikeCamera::lineOfSightMask);
    t.Field("Switch", &BikeCamera::Switch);
    t.Field("restTime", &BikeCamera::restTime);
    t.Field("PLValue", &BikeCamera::PLValue);
    t.Field("HighSpeedParticles", &BikeCamera::HighSpeedParticles);
    t.Field("isInFlip", &BikeCamera::isInFlip);
    t.Method("BikeAccelForward", &BikeCamera::BikeAccelForward);
    t.Method("BikeAccelBack", &BikeCamera::BikeAccelBack);
    t.Method("BikeSteer", &BikeCamera::BikeSteer);
    t.Method("BikeHandBrake", &BikeCamera::BikeHandBrake);
    t.Method("BikeShift", &BikeCamera::BikeShift);
    t.Method("CameraSwitch", &BikeCamera::CameraSwitch);
    t.Method("ChangeTarget", &BikeCamera::ChangeTarget);
    t.Method("RestBike", &BikeCamera::RestBike);
    t.Method("PoliceLightSwitch", &BikeCamera::PoliceLightSwitch);
}

void BikeCamera::BikeAccelForward(float amount) {
    if (isGlider) {
        if (gliderController) gliderController->verticalInput = amount;
    } else if (bikeScript) {
        bikeScript->accelFwd = amount;
    }
}

void BikeCamera::BikeAccelBack(float amount) {
    if (isGlider) {
        if (gliderController) gliderController->verticalInput = amount;
    } else if (bikeScript) {
        bikeScript->accelBack = amount;
    }
}

void BikeCamera::BikeSteer(float amount) {
    if (isGlider) {
        if (gliderController) gliderController->horizontalInput = amount;
    } else if (bikeScript) {
        bikeScript->steerAmount = amount;
    }
}

void BikeCamera::BikeHandBrake(bool HBrakeing) {
    if (!isGlider && bikeScript) bikeScript->brake = HBrakeing;
}

void BikeCamera::BikeShift(bool Shifting) {
    if (bikeScript) bikeScript->shift = Shifting;
    if (HighSpeedParticles) HighSpeedParticles->SetActive(Shifting);
}

void BikeCamera::CameraSwitch() {
    ++Switch;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::ChangeTarget(GameObject* _target) {
    target = _target;
    setUpFor_ = _target;
    isGlider = true;
    distance = 8.0f;
    height = 0.5f;
    Angle = 20.0f;
    GliderCamSet* views = _target ? _target->GetComponentInChildren<GliderCamSet>(true) : nullptr;
    if (!views) return;
    if (cameraSwitchView.size() < 3) cameraSwitchView.resize(3);
    cameraSwitchView[0] = views->View1;
    cameraSwitchView[1] = views->View2;
    cameraSwitchView[2] = views->View3;
    RecordViewRests();
}

float BikeCamera::AdjustLineOfSight(const Vector3& targetPoint, const Vector3& direction) const {
    if (lineOfSightMask == 0) return distance;
    RaycastHit hit;
    if (Physics::Raycast(targetPoint, direction, hit, distance, lineOfSightMask)) return hit.distance;
    return distance;
}

void BikeCamera::RestBike() {
    if (restTime != 0.0f || !myRigidbody) return;
    myRigidbody->AddForce(Vector3::up() * 500000.0f);
    myRigidbody->MoveRotation(Quaternion::Euler(0.0f, transform()->eulerAngles().y, 0.0f));
    restTime = 2.0f;
}

void BikeCamera::PoliceLightSwitch() {
    if (!target) return;
    Component* lights = target->GetComponentByName("PoliceLight");
    if (!lights || !lights->typeInfo()) return;
    const FieldInfo* f = lights->typeInfo()->FindField("activeLight");
    if (!f) return;
    PLValue = PLValue == 0 ? 1 : 0;
    LoadContext ctx;
    ctx.file = "police light switch";
    f->read(lights, nlohmann::json(PLValue == 1), ctx);
}

void BikeCamera::TakeTarget() {
    setUpFor_ = target;
    if (!target) return;
    bikeScript = target->GetComponent<BikeControl>();
    BikeUI = target->GetComponentInChildren<BikeGUI>(true);
    myRigidbody = target->GetComponent<Rigidbody>();
    if (bikeScript) {
        cameraSwitchView = bikeScript->bikeSetting.cameraSwitchView;
        BikerMan = bikeScript->bikeSetting.bikerMan;
    }
    xVelocity = 0.0f;
    yVelocity = 0.0f;
    RecordViewRests();
}

void BikeCamera::RecordViewRests() {
    viewRest_.clear();
    if (!target) return;
    Quaternion inv = Quaternion::Inverse(target->transform()->rotation());
    for (const Ref<GameObject>& v : cameraSwitchView)
        if (v) viewRest_[v.get()] = inv * v->transform()->rotation();
}

void BikeCamera::Start() { TakeTarget(); }

void BikeCamera::ViewPointRule(float dt) {
    size_t i = static_cast<size_t>(Switch - 1);
    GameObject* view = i < cameraSwitchView.size() ? cameraSwitchView[i].get() : nullptr;
    if (!view) return;
    transform()->SetPosition(view->transform()->position());
    // The view point's heading and pitch, with its roll taken out: a view beside the bike pitches
    // with the bike on ramps, which would tilt the horizon while the bike stays level on screen.
    // A view carried by the leaning, wheelieing body turns with the vehicle as it stood at rest.
    Quaternion want = view->transform()->rotation();
    if (target) {
        auto rest = viewRest_.find(view);
        if (rest == viewRest_.end())
            rest = viewRest_.emplace(view, Quaternion::Inverse(target->transform()->rotation()) * want).first;
        want = target->transform()->rotation() * rest->second;
    }
    Vector3 forward = want * Vector3::forward();
    if (std::fabs(forward.y) < 0.99f) want = Quaternion::LookRotation(forward, Vector3::up());
    transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), want, dt * 5.0f));
}

namespace {
// How far the camera keeps off a surface that blocks its view, so its near plane never cuts
// into the deck or the wall (m).
constexpr float kClearance = 0.3f;
}  // namespace

Vector3 BikeCamera::PivotUp() const {
    // World up while the vehicle is anywhere near upright, a bike leaning hard into a bend
    // included; turned over, as round a loop, its own up: straight up from a bike upside down
    // at the top of a loop runs through the deck it rides under.
    Vector3 up = target->transform()->up();
    float w = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(-0.3f, 0.4f, up.y));
    if (w >= 1.0f) return Vector3::up();
    Vector3 dir = Vector3::Lerp(up, Vector3::up(), w);
    return dir.SqrMagnitude() > 1e-6f ? dir.Normalized() : Vector3::up();
}

float BikeCamera::ClearDistance(const Vector3& from, const Vector3& direction, float length) const {
    if (lineOfSightMask == 0 || length <= 0.0f) return length;
    RaycastHit hit;
    if (!Physics::Raycast(from, direction, hit, length, lineOfSightMask)) return length;
    // Measured off the surface, not along the ray: a ray grazing the deck keeps as far off it.
    float facing = std::max(-Vector3::Dot(direction, hit.normal), 0.25f);
    return std::max(0.0f, hit.distance - kClearance / facing);
}

void BikeCamera::PlaceBehind() {
    Vector3 b = transform()->rotation() * Vector3::back();
    // Both the pivot and the camera stay on the vehicle's side of what blocks the view: what is
    // between the vehicle and the pivot pulls the pivot in, what is between the pivot and the
    // camera pulls the camera in, each short of the surface.
    Vector3 origin = target->transform()->position();
    Vector3 up = PivotUp();
    Vector3 pivot = origin + up * ClearDistance(origin, up, height);
    float d = ClearDistance(pivot, b, distance);
    transform()->SetPosition(pivot + b * d);
}

void BikeCamera::DeveloperKeys() {
    if (Input::GetKeyDown(KeyCode::R)) {
        SceneManager& sm = World::Current()->scenes();
        if (sm.activeSceneIndex() >= 0) sm.LoadScene(sm.activeSceneIndex());
        else sm.LoadScene(sm.activeSceneName());
    }
    if (Input::GetKeyDown(KeyCode::E)) PoliceLightSwitch();
}

void BikeCamera::LateUpdate() {
    if (!target) return;
    // A target handed over after start (the career set-up places the bike later) is taken
    // like the first one.
    if (!isGlider && target.get() != setUpFor_) TakeTarget();
    const float dt = Time::deltaTime;

    if (isGlider) gliderController = target->GetComponent<GliderInput>();
    else bikeScript = target->GetComponent<BikeControl>();
    myRigidbody = target->GetComponent<Rigidbody>();

    if (Input::GetKeyDown(KeyCode::G)) RestBike();
    DeveloperKeys();

    restTime = Mathf::MoveTowards(restTime, 0.0f, dt);

    if (Input::GetKeyDown(KeyCode::C)) CameraSwitch();

    Vector3 camEuler = transform()->eulerAngles();
    Vector3 targetEuler = target->transform()->eulerAngles();
    if (isGlider) {
        if (Switch != 0) {
            ViewPointRule(dt);
        } else {
            float yaw = Mathf::SmoothDampAngle(camEuler.y, targetEuler.y, yVelocity, smooth, Mathf::Infinity, dt);
            transform()->SetRotation(Quaternion::Euler(Angle, yaw, 0.0f));
            PlaceBehind();
        }
        return;
    }
    if (bikeScript && bikeScript->crash) {
        if (BikerMan) {
            Vector3 look = BikerMan->transform()->position() - transform()->position();
            if (look.SqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(look));
        }
        return;
    }
    if (Switch != 0) {
        ViewPointRule(dt);
        return;
    }
    xVelocity = Mathf::Clamp(xVelocity, 0.1f, 1.0f);
    yVelocity = Mathf::Clamp(yVelocity, 0.1f, 1.0f);
    float pitch = Mathf::SmoothDampAngle(camEuler.x, targetEuler.x + Angle, xVelocity, smooth, Mathf::Infinity, dt);
    float yaw = Mathf::SmoothDampAngle(camEuler.y, targetEuler.y, yVelocity, smooth, Mathf::Infinity, dt);
    transform()->SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
    PlaceBehind();
}

}  // namespace nr
