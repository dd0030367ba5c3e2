/*
 * Turns airtime and speed into points. Update grows two running scores, each with its own text
 * line; when the bike lands or slows down, the matching exit method banks the score into
 * currentScore and schedules its line to close, which zeroes the running score. CancelAllPoints,
 * called on a bike reset, drops what is not yet banked, and SwitchToGlider banks both scores and
 * stops the counting. Update does nothing until bikeControl is set, which TakePlayer does if the
 * scene has not.
 */
#include "career/ScorePointsManager.h"

#include <cmath>

#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "career/carReset.h"
#include "platform/math/Mathf.h"

namespace nr {

namespace {
const Color kBanked{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
const Color kFailed{1, 0, 0, 1};

// Rounds for display only; the scores keep their fractions, so small gains per frame are not lost.
std::string Whole(float v) { return std::to_string(Mathf::RoundToInt(v)); }
}  // namespace

void ScorePointsManager::Reflect(TypeBuilder<ScorePointsManager>& t) {
    t.Field("bikeControl", &ScorePointsManager::bikeControl);
    t.Field("carResetScr", &ScorePointsManager::carResetScr);
    t.Field("AllowAirtime", &ScorePointsManager::AllowAirtime);
    t.Field("AllowSpeed", &ScorePointsManager::AllowSpeed);
    t.Field("highSpeedPointsGO", &ScorePointsManager::highSpeedPointsGO);
    t.Field("airbornePointsGO", &ScorePointsManager::airbornePointsGO);
    t.Field("highSpeedText", &ScorePointsManager::highSpeedText);
    t.Field("airborneText", &ScorePointsManager::airborneText);
    t.Field("SpeedFast", &ScorePointsManager::SpeedFast);
    t.Field("SpeedSupFast", &ScorePointsManager::SpeedSupFast);
    t.Field("SpeedBlistFast", &ScorePointsManager::SpeedBlistFast);
    t.Field("onceAir", &ScorePointsManager::onceAir);
    t.Field("onceSpeed", &ScorePointsManager::onceSpeed);
    t.Field("inCancelPeriod", &ScorePointsManager::inCancelPeriod);
    t.Field("airborneScore", &ScorePointsManager::airborneScore);
    t.Field("speedScore", &ScorePointsManager::speedScore);
    t.Field("currentScore", &ScorePointsManager::currentScore);
    t.Field("totalAirborneScore", &ScorePointsManager::totalAirborneScore);
    t.Field("totalSpeedScore", &ScorePointsManager::totalSpeedScore);
    t.Field("inGlider", &ScorePointsManager::inGlider);
    t.Field("gliderBankDelay", &ScorePointsManager::gliderBankDelay);
    t.Method("ToggleSpeed", &ScorePointsManager::ToggleSpeed);
    t.Method("ToggleAirtime", &ScorePointsManager::ToggleAirtime);
    t.Method("SwitchToGlider", &ScorePointsManager::SwitchToGlider);
    t.Method("BothSuccessfulExit", &ScorePointsManager::BothSuccessfulExit);
    t.Method("CancelAllPoints", &ScorePointsManager::CancelAllPoints);
    t.Method("SuccessfulExitAirborne", &ScorePointsManager::SuccessfulExitAirborne);
    t.Method("SuccessfulExitSpeed", &ScorePointsManager::SuccessfulExitSpeed);
    // Both close methods and TakePlayer are also scheduled by name through Invoke, so the names
    // must match those calls.
    t.Method("CloseAirborneText", &ScorePointsManager::CloseAirborneText);
    t.Method("CloseSpeedText", &ScorePointsManager::CloseSpeedText);
    t.Method("TakePlayer", &ScorePointsManager::TakePlayer);
}

void ScorePointsManager::Start() { Invoke("TakePlayer", 1.0f); }

void ScorePointsManager::TakePlayer() {
    // Looks on its own object first, then falls back to the shared instance; references that are
    // already set are kept.
    if (!gameControllerScript) gameControllerScript = GetComponent<GameControllerScript>();
    if (!gameControllerScript) gameControllerScript = GameControllerScript::Instance;
    if (!bikeControl && gameControllerScript && gameControllerScript->playerRef)
        bikeControl = gameControllerScript->playerRef->GetComponentInChildren<BikeControl>(true);
    if (!carResetScr) carResetScr = carReset::Instance;
    // TakePlayer can be called again by name, and the flag keeps a second listener from being
    // added.
    if (carReset* r = carResetScr; r && !subscribed_) {
        subscribed_ = true;
        // The event belongs to carReset and may fire after this component is gone, so the listener
        // holds a Ref and tests it instead of using this.
        Ref<ScorePointsManager> self = this;
        r->CarResetEvent.AddListener([self] {
            if (self) self->CancelAllPoints();
        });
    }
}

void ScorePointsManager::Update() {
    BikeControl* bike = bikeControl;
    // Pausing in the cancel period keeps running scores from overwriting the FAILED text.
    if (!bike || inCancelPeriod || inGlider) return;

    if (bike->grounded) {
        // The flag marks a jump that has scored, so landing banks it once and not on every
        // grounded frame.
        if (onceAir) {
            SuccessfulExitAirborne();
            onceAir = false;
        }
    } else if (AllowAirtime) {
        if (Text* t = airborneText) t->color = SpeedFast;
        airborneScore += AirPointsPerFrame;
        if (airbornePointsGO) airbornePointsGO->SetActive(true);
        onceAir = true;
        if (Text* t = airborneText) t->text = "AIRBORNE : " + Whole(airborneScore);
    }

    // Exactly 50 scores nothing, while 100 and 150 already belong to the higher bands. The rates
    // are per frame: at 60 eight frames make one point, at 100 each adds 0.35, and at 150 a full
    // point.
    if (bike->speed > 50.0f && AllowSpeed) {
        float points = 0.125f;
        const char* label = "HIGH SPEED : ";
        Color colour = SpeedFast;
        if (bike->speed >= 150.0f) {
            points = 1.0f;
            label = "BLISTERING FAST : ";
            colour = SpeedBlistFast;
        } else if (bike->speed >= 100.0f) {
            points = 0.35f;
            label = "EXTREME SPEED : ";
            colour = SpeedSupFast;
        }
        speedScore += points;
        if (Text* t = highSpeedText) {
            t->color = colour;
            t->text = label + Whole(speedScore);
        }
        if (highSpeedPointsGO) highSpeedPointsGO->SetActive(true);
        // Reached by slowing to 50 or less, but also when AllowSpeed is turned off, so points
        // already earned are still banked.
        onceSpeed = true;
    } else if (onceSpeed) {
        SuccessfulExitSpeed();
        onceSpeed = false;
    }
}

void ScorePointsManager::ToggleSpeed(bool on) { AllowSpeed = on; }
void ScorePointsManager::ToggleAirtime(bool on) { AllowAirtime = on; }

void ScorePointsManager::SuccessfulExitAirborne() {
    // A jump started before the line closed runs on from the banked value; only what it added
    // is banked again, so no point is paid twice.
    float gained = airborneScore - airborneBanked_;
    // If 10 were banked and a second jump raises the line to 16 before it closes, gained is 6 and
    // the two payments add up to 16.
    airborneBanked_ = airborneScore;
    currentScore += gained;
    if (GameControllerScript* gc = gameControllerScript; gc && gc->gameScoreDisplay)
        gc->gameScoreDisplay->text = Whole(currentScore);
    if (Text* t = airborneText) t->color = kBanked;
    totalAirborneScore += gained;
    Invoke("CloseAirborneText", 2.0f);
}

void ScorePointsManager::SuccessfulExitSpeed() {
    // Same difference as for airtime: only what was added since the last banking is paid.
    float gained = speedScore - speedBanked_;
    speedBanked_ = speedScore;
    currentScore += gained;
    if (GameControllerScript* gc = gameControllerScript; gc && gc->gameScoreDisplay)
        gc->gameScoreDisplay->text = Whole(currentScore);
    if (Text* t = highSpeedText) t->color = kBanked;
    totalSpeedScore += gained;
    Invoke("CloseSpeedText", 2.0f);
}

void ScorePointsManager::CloseAirborneText() {
    inCancelPeriod = false;
    if (airbornePointsGO) airbornePointsGO->SetActive(false);
    // The score and its banked part must be zeroed together, or the next gain would be measured
    // from an old value.
    airborneScore = 0;
    airborneBanked_ = 0;
}

void ScorePointsManager::CloseSpeedText() {
    inCancelPeriod = false;
    if (highSpeedPointsGO) highSpeedPointsGO->SetActive(false);
    speedScore = 0;
    speedBanked_ = 0;
}

void ScorePointsManager::BothSuccessfulExit() {
    SuccessfulExitAirborne();
    SuccessfulExitSpeed();
}

void ScorePointsManager::CancelAllPoints() {
    // A glider display still waiting would otherwise switch the lines on again after the failure.
    CancelInvoke("ShowGliderBank");
    // Only running scores are lost: with 40 banked and 12 still running, currentScore stays at 40.
    airborneScore = 0;
    speedScore = 0;
    airborneBanked_ = 0;
    speedBanked_ = 0;
    for (Text* t : {airborneText.get(), highSpeedText.get()}) {
        if (!t) continue;
        t->color = kFailed;
        t->text = "FAILED";
    }
    if (airbornePointsGO) airbornePointsGO->SetActive(true);
    if (highSpeedPointsGO) highSpeedPointsGO->SetActive(true);
    Invoke("CloseAirborneText", 1.0f);
    Invoke("CloseSpeedText", 1.0f);
    // Lifted again by the close methods scheduled above.
    inCancelPeriod = true;
}

void ScorePointsManager::SwitchToGlider() {
    // Visibility is read before the lines are hidden below, so that only those showing now come
    // back later.
    const bool air = airbornePointsGO && airbornePointsGO->activeSelf();
    const bool fast = highSpeedPointsGO && highSpeedPointsGO->activeSelf();
    SuccessfulExitSpeed();
    SuccessfulExitAirborne();
    // Stops the scoring in Update; nothing in this class clears the flag again.
    inGlider = true;
    // The points are banked now, but their lines wait until the bike has turned into the glider:
    // shown over the unfolding wing and its sparks neither would read. Then they show their two
    // seconds as any banked line does.
    CancelInvoke("CloseAirborneText");
    CancelInvoke("CloseSpeedText");
    if (airbornePointsGO) airbornePointsGO->SetActive(false);
    if (highSpeedPointsGO) highSpeedPointsGO->SetActive(false);
    Invoke(
        "ShowGliderBank",
        [this, air, fast] {
            if (air && airbornePointsGO) airbornePointsGO->SetActive(true);
            if (fast && highSpeedPointsGO) highSpeedPointsGO->SetActive(true);
            // Both closings are scheduled even for a line that stayed hidden, because they also
            // zero the running scores.
            Invoke("CloseAirborneText", 2.0f);
            Invoke("CloseSpeedText", 2.0f);
        },
        gliderBankDelay);
}

}  // namespace nr
