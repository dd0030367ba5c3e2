#pragma once
#include <vector>

#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"
#include "platform/path/PathEndBehaviour.h"
#include "platform/path/PathWaypointEvent.h"
#include "platform/path/WaypointPath.h"

namespace nr {

// Moves its object along a waypoint path at `speed` metres per second of game time while
// `moving` is set, and optionally turns it to face the way it travels. `distance` is where it
// is, in metres from the path's first waypoint; `progress` is the same as a fraction 0..1.
class PathFollower : public Component {
    NR_COMPONENT(PathFollower, Component);

public:
    Ref<WaypointPath> path;
    float speed = 5;  // metres per second; negative runs back towards the first waypoint
    bool moving = false;
    PathEndBehaviour endBehaviour = PathEndBehaviour::Stop;
    float distance = 0;         // metres along the path
    bool orientToPath = false;  // forward (+Z) along the direction of travel
    std::vector<PathWaypointEvent> waypointEvents;
    SceneEvent onEnd;  // each time an end is reached (every lap when looping)

    // Read back: fraction of the path covered, and whole laps or turns made.
    float progress = 0;
    int laps = 0;

    void StartMoving();
    void StopMoving();
    void SetSpeed(float metresPerSecond);
    // Jumps to a distance along the path and places the object there.
    void SetDistance(float metres);
    // Back to the first waypoint, moving.
    void Restart();
    // Whether it has stopped at an end (Stop behaviour only).
    bool finished() const { return finished_; }

    // Advances by `metres` along the path (signed) with the end behaviour and events.
    void Advance(float metres);
    // Places and turns the object for the present distance.
    void Place();

    void Start() override;
    void Update() override;

private:
    void FireCrossed(float from, float to);
    bool finished_ = false;
};

}  // namespace nr
