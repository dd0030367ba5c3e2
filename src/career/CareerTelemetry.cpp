/*
 * Builds the "career" part of a telemetry line from the live controller, the level controller and
 * the player's bike. WriteCareerTelemetry first makes sure a listener is attached to the current
 * respawn service, then gathers state, timer, respawn count and pose into a JSON object and moves
 * it into the caller's line. The count lives in a function-local static that the listener updates
 * between calls, so a respawn is counted when its event fires, not when a line is written.
 */
#include "career/CareerTelemetry.h"

#include <cmath>
#include <cstdint>

#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/carReset.h"

namespace nr {

namespace {
const char* StateName(GameState s) {
    switch (s) {
        case GameState::isObjective:
            return "objective";
        case GameState::isGamePlay:
            return "play";
        case GameState::isPause:
            return "pause";
        case GameState::isLevelClear:
            return "clear";
        case GameState::isGameOver:
            return "over";
        case GameState::isLoading:
            return "loading";
        case GameState::isPlayingCutScene:
            return "cutscene";
        case GameState::isReachedFinishLine:
            return "finish";
    }
    // The switch has no default, so a compiler can warn about a new state without a name; a value
    // outside the enum still gets "?".
    return "?";
}

// Millimetres and ten-thousandths are plenty for a rider reading the stream.
double Round(double v, double unit) { return std::round(v / unit) * unit; }
// Gives a three-element JSON array; with unit 1e-3, 1.23456 becomes 1235 steps, so 1.235.
nlohmann::json Vec(const Vector3& v, double unit) { return {Round(v.x, unit), Round(v.y, unit), Round(v.z, unit)}; }

// Respawns are counted from the scene's respawn service (which raises one event per fall); a new
// scene has a new service.
struct RespawnCount {
    const carReset* watched = nullptr;  // the service listened to, and its instance id (an
    uint64_t watchedId = 0;             // address alone may come back in the next scene)
    int count = 0;
};
RespawnCount& Respawns() {
    static RespawnCount r;
    return r;
}
}  // namespace

void WriteCareerTelemetry(nlohmann::json& line) {
    auto* gc = GameControllerScript::Instance;
    auto* lc = LevelController::Instance;
    // Without both controllers the line is left untouched, with no "career" key.
    if (!gc || !lc) return;
    RespawnCount& r = Respawns();
    carReset* service = carReset::Instance;
    const uint64_t id = service ? service->GetInstanceID() : 0;
    // Attaches the listener once per service; adding it on each call would count one fall several
    // times.
    if (service != r.watched || id != r.watchedId) {
        r.watched = service;
        r.watchedId = id;
        r.count = 0;
        if (service)
            service->CarResetEvent.AddListener([] {
                // Looks both objects up when the event fires instead of capturing pointers that
                // could be stale by then.
                auto* g = GameControllerScript::Instance;
                RespawnCount& n = Respawns();
                if (g && g->currentState == GameState::isGamePlay) n.count += 1;
            });
    }
    nlohmann::json c;
    // Stays -1 when no level is selected or it is not in the list.
    int index = -1;
    for (size_t i = 0; i < lc->allLevels.size(); ++i)
        if (lc->selectedLevel && lc->allLevels[i].get() == lc->selectedLevel.get()) index = static_cast<int>(i);
    c["level"] = index;
    c["state"] = StateName(gc->currentState);
    c["timer"] = gc->presentLevelTimer;
    c["respawns"] = r.count;
    BikeControl* bike = gc->playerRef ? gc->playerRef->GetComponentInChildren<BikeControl>(true) : nullptr;
    if (bike && lc->selectedLevel) {
        Transform* root = lc->selectedLevel->transform();
        Transform* self = bike->transform();
        nlohmann::json b;
        b["pos"] = Vec(root->InverseTransformPoint(self->position()), 1e-3);
        b["fwd"] = Vec(root->InverseTransformDirection(self->forward()), 1e-4);
        b["up"] = Vec(root->InverseTransformDirection(self->up()), 1e-4);
        b["speed"] = Round(bike->speed, 1e-3);
        b["grounded"] = bike->grounded;
        c["bike"] = std::move(b);
    }
    line["career"] = std::move(c);
}

}  // namespace nr
