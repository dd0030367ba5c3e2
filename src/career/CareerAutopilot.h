#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class BikeControl;
class JumpMarker;
class lookAtDest;

// The built-in career rider (--autopilot). It reads what a player sees: the guide arrow's
// target (the next checkpoint, then the finish), the road ahead, followed by ray casts, and
// the signs at the kickers (how far each gap is); it rides only through the bike's own controls
// (throttle, brake, steering, nitro) and, when it is stuck, the reset key a player has too.
// It rides like a good player: flat out where the road runs straight, off the throttle or on
// the brake only for a bend it cannot take at speed, at the speed a gap needs on a kicker's
// run-up, and on the nitro where the throttle alone will not get there.
class CareerAutopilot : public Component {
    NR_COMPONENT(CareerAutopilot, Component);

public:
    Ref<BikeControl> bike;
    float cruiseSpeed = 230.0f;      // display units where the road runs straight (past the limiter)
    float steerGain = 1.0f / 18.0f;  // full lock at 18 degrees off the aim point
    float cornerGrip = 7.5f;         // m/s² of sideways pull it asks of the tyres in a bend
    float brakeDecel = 7.0f;         // m/s² it counts on when it plans braking
    float beamSpeed = 105.0f;        // display units on a deck narrower than `narrowDeck`
    float narrowDeck = 2.6f;         // m
    float loopEntrySpeed = 30.0f;    // display units where the deck rears up into a loop
    float dipPull = 22.0f;           // m/s² the suspension takes where the deck curves upwards
    float crestSlack = 0.8f;         // how far past lifting off over a crest it lets the speed go (v² share)
    bool useNitro = true;            // false: rides on the throttle alone
    float jumpSpeedScale = 1.0f;     // factor on the take-off speed it works out for a gap
    // What it decided last (for traces and tests).
    Vector3 aimPoint;
    float speedLimit = 0.0f;  // display units the road ahead allows
    float jumpSpeed = 0.0f;   // display units wanted at the next kicker's lip (0: none ahead)
    float stuckFor = 0.0f;    // s below walking pace while in play

    void Update() override;

    // The road as read so far: deck middles a couple of metres apart, each found once with a
    // fan of rays. The track's decks stay where they are, so a stretch read on the way in
    // serves every later frame; only what moves (the presses) is looked at anew.
    struct RoadNode {
        Vector3 centre;
        float width;  // m of deck
        float along;  // m from the chain's first node, over the ground
    };
    struct RoadChain {
        std::vector<RoadNode> nodes;
        Vector3 heading;     // flat, along the last stretch: where the next node is looked for
        bool ended = false;  // no deck past the last node (a gap, the road's end)
    };
    // The road read so far, chain by chain.
    const std::vector<RoadChain>& road() const { return road_; }

    // Take-off speed (m/s) that carries a bike leaving a lip at `lipAngle` degrees across
    // `distance` metres to a point `drop` metres lower, under `gravity` m/s² while in the air.
    static float TakeOffSpeed(float distance, float drop, float lipAngle, float gravity);

private:
    void Release(BikeControl& b);
    // The middle of the road across `right` at `probe`, by rays cast along `down`; `width`
    // (when given) gets the width of the deck found there.
    bool RoadCentre(const Vector3& probe, const Vector3& right, const Vector3& down, float halfWidth, Vector3& centre,
                    float* width = nullptr) const;
    // Aims at the open half of the deck past a press ahead.
    Vector3 PastPresses(const Vector3& pos, const Vector3& flatFwd, const Vector3& aim);
    // The next kicker ahead on the road: the lip speed its gap needs (m/s), its distance (m).
    bool NextJump(const Vector3& pos, const Vector3& flatFwd, float& lipSpeed, float& distance);
    // Throttle, brake and nitro for the speed the road ahead allows and the next jump needs.
    void DriveSpeed(BikeControl& b, float limitMs, float angleOff);
    // Whether a loop's entry lies ahead on the bike's line; `aim` is then a point `look` metres
    // on along the entry's line.
    bool LoopAhead(const Vector3& pos, const Vector3& flatFwd, float look, Vector3& aim);
    // Whether the wheels are on a loop's deck.
    bool OnLoop(const BikeControl& b) const;
    struct Obstacle {
        Vector3 position;
        Ref<Transform> moving;  // a press: where it is now
        float clearance;        // m from the middle of the road to ride past it
    };
    struct Probe {
        float along;   // m from the bike
        float radius;  // m, of the road's bend there
        float width;   // m of deck
    };
    // The chain under the bike and how far along it the bike is (m), starting one when the
    // bike is on a deck no chain has read yet; false when there is none to be had.
    bool OnRoad(const Vector3& pos, const Vector3& flatFwd, int& chain, float& along);
    // Reads the chain's road on until it reaches `upTo` m or ends.
    void ReadOn(RoadChain& c, float upTo);
    // The middle of the chain's road `along` m from its start; false past its end.
    static bool PointOn(const RoadChain& c, float along, Vector3& centre, float& width);
    struct Loop {
        Ref<Transform> deck;  // the loop's deck: its first stretch is the entry
        Ref<Transform> entry;
    };
    Ref<lookAtDest> arrow_;
    std::vector<Loop> loops_;
    bool loopsFound_ = false;
    std::vector<Obstacle> obstacles_;
    bool obstaclesFound_ = false;
    std::vector<Ref<JumpMarker>> jumps_;
    bool jumpsFound_ = false;
    std::vector<Probe> probes_;
    std::vector<RoadChain> road_;
    int onChain_ = -1;    // the chain the bike was found on last
    int onNode_ = 0;      // and the node it was past
    int lastStart_ = -1;  // frame a chain was last started (not more than one a few frames)
    int frame_ = 0;
    float jumpDistance_ = 1e9f;  // m to the next lip
    float jumpLipMs_ = 0.0f;     // m/s wanted there
};

}  // namespace nr
