#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/tween/Tween.h"

namespace nr {

class BikeCamera;
class BikeControl;
class GameControllerScript;
class Rigidbody;

// A flip trigger on the track: spins the bike through scripted somersaults about its own
// pitch axis while the rider has no control.
class FlipTrig : public Component {
    NR_COMPONENT(FlipTrig, Component);

public:
    float speedOfFlips = 1.0f;  // s, duration of the whole turn
    int flipsCounts = 1;        // full turns about the bike's X axis
    bool isV3 = false;          // turn by flipDim instead
    Vector3 flipDim;            // Euler degrees
    bool RotNow = false;
    Ref<GameControllerScript> gameController;
    Ref<BikeControl> bikeControl;
    Ref<Rigidbody> bikeBody;
    Ref<BikeCamera> bikeCamera;
    TweenPtr rotationTween;

    // End of a flip: control back to the rider.
    void MakeRigidBodyKinematic();
    void FindPlayer();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnDestroy() override;

private:
    RigidbodyConstraints constraintsBefore_ = RigidbodyConstraints::None;
};

}  // namespace nr
