/*
 * Takes a read-only snapshot of the endless ride and stores it under the key "highway" of the
 * given JSON line. The values come from the live controller, the preference store, global state
 * such as the time scale, and the bike component on the controller's player. Without a controller
 * the line is left untouched. Without a bike the keys for speed, position and traffic are absent,
 * so a reader has to treat them as optional.
 */
#include "highway/HighwayTelemetry.h"

#include <array>
#include <cmath>

#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/TrafficCarMovement.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "services/AdNetworkStandIn.h"

namespace nr {

namespace {
// An unset reference counts as not shown, and so does an object that is hidden through its parent.
bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
// Rounds to the nearest multiple of `unit`, which must not be zero: 12.34 with a unit of 0.1 gives
// 12.3.
double Round(double v, double unit) { return std::round(v / unit) * unit; }
// World Z of the lane centres, 4 m apart; `carsAhead` has one entry per lane in this order.
constexpr std::array<float, 4> kLanes{-6.0f, -2.0f, 2.0f, 6.0f};
}  // namespace

void WriteHighwayTelemetry(nlohmann::json& line) {
    InfiniteModeGameController* c = InfiniteModeGameController::Instance;
    if (!c) return;
    nlohmann::json h;
    h["score"] = c->HighscoreCount;
    h["toBeat"] = c->PreviousHighScore;
    h["stored"] = PrefStore::Instance().GetInt("InfiniteModeHighScore", 0);
    int lives = 0;
    for (const Ref<GameObject>& life : c->PlayerLives) lives += Shown(life) ? 1 : 0;
    h["livesShown"] = lives;
    h["riding"] = Shown(c->GameplayMenu);
    h["intro"] = Shown(c->CutSceneObject);
    h["crashed"] = Shown(c->CrashPanel);
    h["failed"] = Shown(c->LevelFailedMenu);
    h["paused"] = Shown(c->PauseMenu);
    h["reviveOffered"] = Shown(c->RewardAdButton);
    if (Text* t = c->RewardAdLabel) h["reviveCaption"] = t->text;
    h["adOnScreen"] = AdNetworkStandIn::OnScreen() != nullptr;
    h["timeScale"] = Round(Time::timeScale, 0.01);
    if (BikerAnimationInfiniteMode* r = BikerAnimationInfiniteMode::Instance) h["crashCount"] = r->CrashCount;
    if (auto* b = c->Player ? c->Player->GetComponent<BikeControlInfiniteMode>() : nullptr) {
        Vector3 p = b->transform()->position();
        h["speed"] = Round(b->speed, 0.1);
        h["z"] = Round(p.z, 0.01);
        h["down"] = b->crash;
        // Per lane, the nearest car ahead (m, -1 for none within 120 m) and how fast it closes
        // in; the road runs along -X.
        nlohmann::json ahead = nlohmann::json::array();
        for (float lane : kLanes) {
            float best = -1.0f;
            for (TrafficCarMovement* car : TrafficCarMovement::Live()) {
                Vector3 q = car->transform()->position();
                float d = p.x - q.x;
                // The 2.2 m reach is more than half the distance between lane centres, so a car
                // midway through a change, say at Z 0, is counted for both lane -2 and lane 2.
                if (std::fabs(q.z - lane) < 2.2f && d > -8.0f && d < 120.0f && (best < 0.0f || d < best)) best = d;
            }
            ahead.push_back(Round(best, 0.1));
        }
        h["carsAhead"] = ahead;
    }
    line["highway"] = h;
}

}  // namespace nr
