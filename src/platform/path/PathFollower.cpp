/*
 * Moves an object along a path by keeping one number, the distance travelled from its start. Each
 * Update turns speed into a signed step; Advance spends that step against the ends of the path and
 * fires waypoint and end events, then Place writes position and rotation from the distance.
 * SetDistance and Restart change the distance without going through Advance, so they fire no
 * events.
 */
#include "platform/path/PathFollower.h"

#include <cmath>

#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace nr {

void PathFollower::Reflect(TypeBuilder<PathFollower>& t) {
    // The numbers must match the declaration order of PathEndBehaviour, where Stop is 0.
    EnumNames<PathEndBehaviour>::Set({{"Stop", 0}, {"Loop", 1}, {"PingPong", 2}});
    t.Field("path", &PathFollower::path);
    t.Field("speed", &PathFollower::speed);
    t.Field("moving", &PathFollower::moving);
    t.Field("endBehaviour", &PathFollower::endBehaviour);
    t.Field("distance", &PathFollower::distance);
    t.Field("orientToPath", &PathFollower::orientToPath);
    t.Field("waypointEvents", &PathFollower::waypointEvents);
    t.Field("onEnd", &PathFollower::onEnd);
    t.Field("progress", &PathFollower::progress);
    t.Field("laps", &PathFollower::laps);
    t.Method("StartMoving", &PathFollower::StartMoving);
    t.Method("StopMoving", &PathFollower::StopMoving);
    t.Method("SetSpeed", &PathFollower::SetSpeed);
    t.Method("SetDistance", &PathFollower::SetDistance);
    t.Method("Restart", &PathFollower::Restart);
}

void PathFollower::StartMoving() {
    moving = true;
    finished_ = false;
}

void PathFollower::StopMoving() { moving = false; }

void PathFollower::SetSpeed(float metresPerSecond) {
    // A NaN or infinite speed is ignored and the old one kept; a negative one travels backwards.
    if (std::isfinite(metresPerSecond)) speed = metresPerSecond;
}

void PathFollower::SetDistance(float metres) {
    if (path && std::isfinite(metres)) distance = path->ClampDistance(metres);
    finished_ = false;
    Place();
}

void PathFollower::Restart() {
    laps = 0;
    SetDistance(0);
    StartMoving();
}

void PathFollower::Start() { Place(); }

void PathFollower::Update() {
    if (!moving || !path) return;
    Advance(speed * Time::deltaTime);
    Place();
}

// Leaving out the start keeps a waypoint from firing twice: with one at 5, the step 0 to 5 fires
// it and the step 5 to 8 does not.
void PathFollower::FireCrossed(float from, float to) {
    // Waypoints strictly after `from` and up to `to`, in the direction of travel.
    if (waypointEvents.empty() || from == to) return;
    bool forward = to > from;
    float length = path->Length();
    for (const auto& e : waypointEvents) {
        float w = path->WaypointDistance(e.waypoint);
        bool hit = forward ? (w > from && w <= to) : (w < from && w >= to);
        // On a closed path the first waypoint is also the end of the lap.
        if (!hit && path->closed && e.waypoint == 0) hit = forward ? (from < length && to >= length) : false;
        if (hit) e.onReached.Invoke(ActionArg(e.waypoint));
    }
}

void PathFollower::Advance(float metres) {
    if (!path || !std::isfinite(metres)) return;
    float length = path->Length();
    if (!(length > 0)) return;
    distance = path->ClampDistance(distance);
    if (path->closed && distance >= length) distance = 0;
    float remaining = metres;
    // Whole laps beyond the first are skipped outright (a huge step must not spin here).
    if (endBehaviour != PathEndBehaviour::Stop && std::fabs(remaining) > 2 * length) {
        // With length 10 and 57 metres to go, whole is 4: laps gains 4 and 17 metres are left for
        // the loop below. The skipped laps fire no events.
        float whole = std::floor(std::fabs(remaining) / length) - 1;
        laps += static_cast<int>(whole);
        remaining -= std::copysign(whole * length, remaining);
    }
    for (int guard = 0; guard < 8 && remaining != 0; ++guard) {
        bool forward = remaining > 0;
        float end = forward ? length : 0.0f;
        float room = end - distance;
        // Travelling backwards, both values are zero or negative, so max picks the shorter move.
        float step = forward ? std::min(remaining, room) : std::max(remaining, room);
        FireCrossed(distance, distance + step);
        distance += step;
        remaining -= step;
        if (distance != end) break;
        // At an end.
        switch (endBehaviour) {
            case PathEndBehaviour::Stop:
                // Set before onEnd, so a handler that calls StartMoving or Restart is not
                // overruled afterwards.
                moving = false;
                finished_ = true;
                remaining = 0;
                onEnd.Invoke();
                break;
            case PathEndBehaviour::Loop: {
                ++laps;
                distance = forward ? 0.0f : length;
                onEnd.Invoke();
                // An open path is left by a jump: the waypoint jumped to counts as reached.
                if (!path->closed) {
                    // FireCrossed leaves out the point a step starts from, so the waypoint jumped
                    // to would otherwise be missed.
                    int first = forward ? 0 : path->WaypointCount() - 1;
                    for (const auto& e : waypointEvents)
                        if (e.waypoint == first) e.onReached.Invoke(ActionArg(e.waypoint));
                }
                break;
            }
            case PathEndBehaviour::PingPong:
                ++laps;
                // The field itself changes sign, so later frames keep the new direction. At 9 on a
                // path of length 10, a step of 3 covers 1 metre, turns, and ends at 8.
                speed = -speed;
                remaining = -remaining;
                onEnd.Invoke();
                break;
        }
    }
    progress = distance / length;
}

void PathFollower::Place() {
    Transform* self = transform();
    if (!path || !self) return;
    float length = path->Length();
    progress = length > 0 ? distance / length : 0.0f;
    self->SetPosition(path->PointAtDistance(distance));
    // At speed 0 there is no direction of travel, so the object keeps its rotation.
    if (!orientToPath || speed == 0) return;
    Vector3 dir = path->TangentAtDistance(distance) * (speed > 0 ? 1.0f : -1.0f);
    // Heading straight up or down a loop, keep the up the object already has.
    Vector3 up = std::fabs(dir.y) > 0.999f ? self->up() : Vector3::up();
    self->SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace nr
