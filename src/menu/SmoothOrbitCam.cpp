/*
 * Orbits, zooms and pans a camera round a target, with motion that glides on after input ends.
 * Update finds out whether the interface is under the pointer or a finger; LateUpdate does the
 * rest in a fixed order: input feeds the velocities, these feed the angles, limits apply, then the
 * camera is placed and the velocities decay. distance is the zoom aimed for, and lerpDistance the
 * eased one in use. Panning moves a separate object, targetPanCam, in its local space.
 */
#include "menu/SmoothOrbitCam.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"

namespace nr {

void SmoothOrbitCam::Reflect(TypeBuilder<SmoothOrbitCam>& t) {
    EnumNames<InputType>::Set({{"AUTOMATIC", 0}, {"MOUSE", 1}, {"TOUCH", 2}});
    t.Field("target", &SmoothOrbitCam::target);
    t.Field("isNewPartUnlockCam", &SmoothOrbitCam::isNewPartUnlockCam);
    t.Field("useable", &SmoothOrbitCam::useable);
    t.Field("EnableOrbiting", &SmoothOrbitCam::EnableOrbiting);
    t.Field("orbitKey", &SmoothOrbitCam::orbitKey);
    t.Field("xSpeed", &SmoothOrbitCam::xSpeed);
    t.Field("ySpeed", &SmoothOrbitCam::ySpeed);
    t.Field("distance", &SmoothOrbitCam::distance);
    t.Field("lerpDistance", &SmoothOrbitCam::lerpDistance);
    t.Field("distanceMin", &SmoothOrbitCam::distanceMin);
    t.Field("distanceMax", &SmoothOrbitCam::distanceMax);
    t.Field("limitToXAxis", &SmoothOrbitCam::limitToXAxis);
    t.Field("limitToYAxis", &SmoothOrbitCam::limitToYAxis);
    t.Field("yMinLimit", &SmoothOrbitCam::yMinLimit);
    t.Field("yMaxLimit", &SmoothOrbitCam::yMaxLimit);
    t.Field("xMinLimit", &SmoothOrbitCam::xMinLimit);
    t.Field("xMaxLimit", &SmoothOrbitCam::xMaxLimit);
    t.Field("storedLimit", &SmoothOrbitCam::storedLimit);
    t.Field("smoothTime", &SmoothOrbitCam::smoothTime);
    t.Field("rotationYAxis", &SmoothOrbitCam::rotationYAxis);
    t.Field("rotationXAxis", &SmoothOrbitCam::rotationXAxis);
    t.Field("velocityX", &SmoothOrbitCam::velocityX);
    t.Field("velocityY", &SmoothOrbitCam::velocityY);
    t.Field("enableZooming", &SmoothOrbitCam::enableZooming);
    t.Field("zoomSpeed", &SmoothOrbitCam::zoomSpeed);
    t.Field("enablePanning", &SmoothOrbitCam::enablePanning);
    t.Field("blockSidewaysPan", &SmoothOrbitCam::blockSidewaysPan);
    t.Field("targetPanCam", &SmoothOrbitCam::targetPanCam);
    t.Field("panKey", &SmoothOrbitCam::panKey);
    t.Field("panSpeed", &SmoothOrbitCam::panSpeed);
    t.Field("LimitPan", &SmoothOrbitCam::LimitPan);
    t.Field("PanLimitsLeftRight", &SmoothOrbitCam::PanLimitsLeftRight);
    t.Field("PanLimitsUpDown", &SmoothOrbitCam::PanLimitsUpDown);
    t.Field("xOffset", &SmoothOrbitCam::xOffset);
    t.Field("yOffset", &SmoothOrbitCam::yOffset);
    t.Field("enableAutomaticOrbiting", &SmoothOrbitCam::enableAutomaticOrbiting);
    t.Field("orbitingSpeed", &SmoothOrbitCam::orbitingSpeed);
    t.Field("NoObjectsBetween", &SmoothOrbitCam::NoObjectsBetween);
    t.Field("EnableGroundHovering", &SmoothOrbitCam::EnableGroundHovering);
    t.Field("GroundHoverDistance", &SmoothOrbitCam::GroundHoverDistance);
    t.Field("UiBlocksInteraction", &SmoothOrbitCam::UiBlocksInteraction);
    t.Field("InputSelection", &SmoothOrbitCam::InputSelection);
    t.Field("useTouch", &SmoothOrbitCam::useTouch);
    t.Method("CheckInput", &SmoothOrbitCam::CheckInput);
    t.Method("ResetValues", &SmoothOrbitCam::ResetValues);
    t.Method("CalcPan", &SmoothOrbitCam::CalcPan);
}

// AUTOMATIC counts as touch; only MOUSE selects the mouse branch.
void SmoothOrbitCam::CheckInput() { useTouch = InputSelection != InputType::MOUSE; }

void SmoothOrbitCam::Start() {
    CheckInput();
    Vector3 e = transform()->eulerAngles();
    rotationYAxis = e.y;
    // Brings the pitch into the signed range the limits need: an Euler angle of 350 becomes -10.
    // Left at 350 it would be clamped to the upper limit.
    rotationXAxis = Mathf::DeltaAngle(0.0f, e.x);
    // Starting both equal avoids a zoom glide on the first frame.
    lerpDistance = distance;
    // Keeps physics from turning the body, as LateUpdate sets the rotation itself.
    if (auto* rb = GetComponent<Rigidbody>()) rb->constraints = rb->constraints | RigidbodyConstraints::FreezeRotation;
    // Ground hovering overwrites yMinLimit later, so the configured value is saved here to be put
    // back.
    storedLimit = yMinLimit;
    if (!isNewPartUnlockCam) {
        if (!targetPanCam && transform()->childCount() > 0) targetPanCam = transform()->GetChild(0)->gameObject();
    } else {
        // This camera takes the mouse branch whatever InputSelection says.
        useTouch = false;
    }
}

void SmoothOrbitCam::Update() {
    if (!UiBlocksInteraction) return;
    auto* ui = World::Current() ? World::Current()->GetSystem<UiSystem>() : nullptr;
    uiBlocking = false;
    if (!ui) return;
    uiBlocking = ui->IsPointerOverUI();
    // Looks at up to three fingers and stops at the first one over the interface.
    for (int i = 0; i < Input::touchCount && i < 3 && !uiBlocking; ++i)
        uiBlocking = ui->IsPointerOverUI(Input::GetTouch(i).fingerId);
}

float SmoothOrbitCam::TouchFactor() {
    if (Input::touchCount == 0) return 0.0f;
    // Scales a finger's movement from the time it was measured over to the length of this frame:
    // 0.016 s against 0.015 s gives 1. The added 0.001 keeps a zero touch time from dividing by
    // zero.
    return Time::deltaTime / (Input::GetTouch(0).deltaTime + 0.001f);
}

void SmoothOrbitCam::CalcPan() {
    if (!InputAllowed()) return;
    // Despite their names, the pan velocities are running sums that never decay; LateUpdate turns
    // them into an offset.
    velocityPanX += panSpeed * Input::GetAxis("Mouse X") * 0.2f;
    velocityPanY += panSpeed * Input::GetAxis("Mouse Y") * 0.2f;
}

void SmoothOrbitCam::CalcPanMobile(float veloDeltaX, float veloDeltaY) {
    if (!InputAllowed()) return;
    velocityPanX += veloDeltaX;
    velocityPanY += veloDeltaY;
}

// Takes the angles back from the transform and stops the spin, so orbiting resumes from wherever
// the camera has been put.
void SmoothOrbitCam::ResetValues() {
    Vector3 e = transform()->eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = Mathf::DeltaAngle(0.0f, e.x);
    velocityX = velocityY = 0.0f;
    float k = distance / 10.0f;
    // Inverts LateUpdate's pan formula so the present pan survives. At distance 5, k is 0.5; an
    // offset of 2 gives a sum of -4, which LateUpdate turns back into 2. A zero k is skipped, as
    // it can't be divided by.
    if (k != 0.0f) {
        velocityPanX = -tempPanPosition.x / k;
        velocityPanY = -tempPanPosition.y / k;
    }
}

// Runs after the Updates, so the camera follows where the target has got to in this frame.
void SmoothOrbitCam::LateUpdate() {
    if (!target) return;
    const float dt = Time::deltaTime;
    const bool allowed = InputAllowed();
    if (!useTouch) {
        doOrbit = Input::GetKey(orbitKey);
        if (doOrbit && allowed) {
            if (!limitToXAxis) velocityX += xSpeed * Input::GetAxis("Mouse X") * 0.2f;
            if (!limitToYAxis) velocityY += ySpeed * Input::GetAxis("Mouse Y") * 0.2f;
        }
        if (enableZooming)
            distance = Mathf::Clamp(distance - Input::mouseScrollDelta.y * zoomSpeed * 5.0f, distanceMin, distanceMax);
    } else if (Input::touchCount > 0 && allowed) {
        Touch t0 = Input::GetTouch(0);
        float f = TouchFactor();
        if (!limitToXAxis) velocityX += xSpeed * t0.deltaPosition.x * f * 0.01f;
        if (!limitToYAxis) velocityY += ySpeed * t0.deltaPosition.y * f * 0.01f;
    }
    // Added every frame, input or not, which is what lets the camera glide on after release.
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    // The y limits bound the pitch, held in rotationXAxis, and the x limits bound the yaw in
    // rotationYAxis. A pair left at 0 and 0 means no limit.
    if (yMinLimit != 0.0f || yMaxLimit != 0.0f) rotationXAxis = Mathf::Clamp(rotationXAxis, yMinLimit, yMaxLimit);
    if (xMinLimit != 0.0f || xMaxLimit != 0.0f) rotationYAxis = Mathf::Clamp(rotationYAxis, xMinLimit, xMaxLimit);
    // While orbiting is off the last rotation is kept, but the camera still follows the target
    // below.
    if (useable && EnableOrbiting) rotation = Quaternion::Euler(rotationXAxis, rotationYAxis, 0.0f);

    if (!useTouch) {
        // CalcPan tests InputAllowed itself, so allowed isn't repeated here.
        if (useable && enablePanning && Input::GetKey(panKey)) CalcPan();
    } else {
        float f = TouchFactor();
        if (!blockSidewaysPan && Input::touchCount == 2 && allowed) {
            // The mean of both fingers makes them pan as one: movements of 10 and 6 count as 8,
            // while a pinch with opposite movements cancels out.
            Vector2 mean = (Input::GetTouch(0).deltaPosition + Input::GetTouch(1).deltaPosition) * 0.5f;
            velocityPanX += mean.x * panSpeed * f * 0.05f;
            velocityPanY += mean.y * panSpeed * f * 0.05f;
        } else if (Input::touchCount == 1 && enablePanning && useable && panKey == KeyCode::Mouse0 && allowed) {
            Vector2 d = Input::GetTouch(0).deltaPosition;
            velocityPanX += d.x * panSpeed * f * 0.05f;
            velocityPanY += d.y * panSpeed * f * 0.05f;
        }
    }

    const Vector3 targetPos = target->position();
    if (NoObjectsBetween) {
        RaycastHit hit;
        if (Physics::Linecast(targetPos, transform()->position(), hit))
            distance = Mathf::Lerp(distance, std::max(distance - hit.distance, distanceMin), dt * smoothTime * 0.5f);
    }
    if (EnableGroundHovering) {
        RaycastHit hit;
        // Measured from where the previous frame left the camera, since the new position is set
        // further down.
        if (Physics::Raycast(transform()->position(), Vector3::down(), hit)) {
            if (hit.distance > GroundHoverDistance) yMinLimit = storedLimit;
            // Too near the ground, the present pitch becomes the lower limit, so from the next
            // frame on the camera can rise but not sink. Once it is higher than the hover
            // distance, the stored limit returns.
            if (hit.distance < GroundHoverDistance) yMinLimit = rotationXAxis;
        }
    }

    lerpDistance = Mathf::Lerp(lerpDistance, distance, smoothTime * dt);
    transform()->SetRotation(rotation);
    // Steps back from the target along the view direction: with no rotation and a distance of 10,
    // that is 10 units along negative z. The offsets are added after rotating, so they follow the
    // world's axes and not the camera's.
    transform()->SetPosition(rotation * Vector3(0, 0, -lerpDistance) + targetPos + Vector3(xOffset, yOffset, 0));

    // Clamped so a long frame stops the motion at zero instead of reversing it. At 0.02 s and
    // smoothTime 5, a velocity of 1 drops to 0.9.
    const float decay = Mathf::Clamp01(dt * smoothTime);
    // The pull to orbitingSpeed and the decay below both act each frame, so the spin settles lower
    // than orbitingSpeed: with a decay of 0.1 and no input, at about 0.47 of it.
    if (enableAutomaticOrbiting) velocityX = Mathf::Lerp(velocityX, orbitingSpeed, decay);
    velocityX = Mathf::Lerp(velocityX, 0.0f, decay);
    velocityY = Mathf::Lerp(velocityY, 0.0f, decay);

    // Pan grows with distance, so the same drag shifts the view twice as far at 20 as at 10.
    // ResetValues relies on this same formula; change both together.
    const float k = distance / 10.0f;
    tempPanPosition = Vector3(-(velocityPanX * k), -(velocityPanY * k), 0.0f);
    if (targetPanCam && useable && enablePanning) {
        Transform* pan = targetPanCam->transform();
        Vector3 p = Vector3::Lerp(pan->localPosition(), tempPanPosition, Mathf::Clamp01(dt * smoothTime * 1.5f));
        // Limits are applied after easing, so the object stays within them on every frame. In each
        // limit pair x is the lower bound and y the upper.
        if (LimitPan) {
            p.x = Mathf::Clamp(p.x, PanLimitsLeftRight.x, PanLimitsLeftRight.y);
            p.y = Mathf::Clamp(p.y, PanLimitsUpDown.x, PanLimitsUpDown.y);
        }
        pan->SetLocalPosition(p);
    }
}

}  // namespace nr
