#pragma once

#include "menu/InputType.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// The showroom camera rig: the player drags to turn it round `target` (the turn keeps going and
// dies away smoothly), zooms with the wheel, and may pan a child camera. It pulls in when
// geometry blocks the view and will not sink lower once it is near the ground. Angles in
// degrees, distances in metres.
class SmoothOrbitCam : public Component {
    NR_COMPONENT(SmoothOrbitCam, Component);

public:
    Ref<Transform> target;
    bool isNewPartUnlockCam = false;
    bool useable = true;
    bool EnableOrbiting = true;
    KeyCode orbitKey = KeyCode::Mouse0;
    float xSpeed = 10.0f, ySpeed = 10.0f;
    float distance = 5.0f;
    float lerpDistance = 0.0f;
    float distanceMin = 3.0f, distanceMax = 15.0f;
    bool limitToXAxis = false, limitToYAxis = false;
    float yMinLimit = -20.0f, yMaxLimit = 80.0f;
    float xMinLimit = -360.0f, xMaxLimit = 360.0f;
    float storedLimit = 0.0f;
    float smoothTime = 2.0f;
    float rotationYAxis = 0.0f, rotationXAxis = 0.0f;
    Quaternion rotation = Quaternion::identity();
    float velocityX = 0.0f, velocityY = 0.0f;  // degrees per frame
    bool enableZooming = true;
    float zoomSpeed = 1.0f;
    bool enablePanning = false, blockSidewaysPan = false;
    Ref<GameObject> targetPanCam;
    KeyCode panKey = KeyCode::Mouse1;
    float panSpeed = 1.0f;
    bool LimitPan = false;
    Vector2 PanLimitsLeftRight{-1, 1}, PanLimitsUpDown{-1, 1};  // (minimum, maximum)
    float xOffset = 0.0f, yOffset = 0.0f;
    bool enableAutomaticOrbiting = false;
    float orbitingSpeed = 1.0f;
    bool NoObjectsBetween = false;
    bool EnableGroundHovering = true;
    float GroundHoverDistance = 5.0f;
    bool UiBlocksInteraction = false, uiBlocking = false;
    InputType InputSelection = InputType::AUTOMATIC;
    bool useTouch = false;
    Vector3 tempPanPosition{};
    float velocityPanX = 0.0f, velocityPanY = 0.0f;
    bool doOrbit = false;

    void CheckInput();
    void ResetValues();
    void CalcPan();
    void CalcPanMobile(float veloDeltaX, float veloDeltaY);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool InputAllowed() const { return !(UiBlocksInteraction && uiBlocking); }
    // Scales a touch's movement to a per-frame amount, whatever the touch sampling rate.
    static float TouchFactor();
};

}  // namespace nr
