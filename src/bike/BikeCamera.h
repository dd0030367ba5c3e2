#pragma once
#include <map>
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class BikeControl;
class BikeGUI;
class GliderInput;
class Rigidbody;

// The career chase camera: follows the bike (or, after launch, the glider) from behind and
// above, pulls in when scenery blocks the view, cycles through the vehicle's fixed view points,
// and hosts the entry points the on-screen controls call.
class BikeCamera : public Component {
    NR_COMPONENT(BikeCamera, Component);

public:
    Ref<GameObject> target;
    Ref<GameObject> BikerMan;
    bool isGlider = false;
    float smooth = 0.3f;    // s, smoothing time of yaw and pitch
    float distance = 5.0f;  // m behind the pivot
    float height = 1.0f;    // m, pivot above the target's origin
    float Angle = 20.0f;    // pitch of the chase view, degrees
    std::vector<Ref<GameObject>> cameraSwitchView;
    int lineOfSightMask = 0;  // layers that block the view
    float yVelocity = 0.0f;
    float xVelocity = 0.0f;
    int Switch = 0;         // 0 chase view, k view point k − 1
    float restTime = 0.0f;  // s of lock-out after a manual reset
    Ref<Rigidbody> myRigidbody;
    Ref<BikeControl> bikeScript;
    Ref<GliderInput> gliderController;
    Ref<BikeGUI> BikeUI;
    int PLValue = 0;
    Ref<GameObject> HighSpeedParticles;
    bool isInFlip = false;  // set by the career flip trigger; not read here

    // Entry points of the on-screen controls (each called on press and on release).
    void BikeAccelForward(float amount);
    void BikeAccelBack(float amount);
    void BikeSteer(float amount);
    void BikeHandBrake(bool HBrakeing);
    void BikeShift(bool Shifting);

    // Next view: chase, then each view point, then chase again.
    void CameraSwitch();
    // Follows a glider from now on.
    void ChangeTarget(GameObject* _target);
    // Distance from `target` along `direction` to the first thing on lineOfSightMask, at most
    // `distance`.
    float AdjustLineOfSight(const Vector3& targetPoint, const Vector3& direction) const;
    // Lifts a stuck bike back onto its wheels; locked out for 2 s afterwards.
    void RestBike();
    void PoliceLightSwitch();

    void Start() override;
    void LateUpdate() override;

protected:
    void TakeTarget();
    void ViewPointRule(float dt);
    // The chase rules' placement: behind and above the vehicle along the camera's back axis.
    void PlaceBehind();
    // The pivot's lift direction: world up, or the vehicle's own up once it has turned over.
    Vector3 PivotUp() const;
    // How far along `direction` (a unit vector) from `from` the camera may go, at most `length`:
    // short of the first surface on lineOfSightMask by a clearance.
    float ClearDistance(const Vector3& from, const Vector3& direction, float length) const;
    // Keys R (reload the scene) and E (police lights); G and C are each camera's own.
    void DeveloperKeys();
    // Remembers each view point's rotation relative to the target as it stands now (at rest):
    // the views then follow the vehicle's heading and pitch, not the lean and wheelie of the
    // visual body that carries some of them.
    void RecordViewRests();
    GameObject* setUpFor_ = nullptr;
    std::map<const GameObject*, Quaternion> viewRest_;
};

}  // namespace nr
