#include "career/FinalDestination.h"

#include <algorithm>

#include "bike/BikeControl.h"
#include "career/BikeGliderPair.h"
#include "career/GameControllerScript.h"
#include "career/ScorePointsManager.h"
#include "career/lookAtDest.h"
#include "core/PlayerPrefsManager.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace nr {

namespace {
void HideAll(const std::vector<Ref<GameObject>>& list) {
    for (auto& o : list)
        if (o) o->SetActive(false);
}
void ShowSelected(const std::vector<Ref<GameObject>>& list) {
    int rider = PlayerPrefsManager::GetSelectedCharacter();
    if (rider >= 0 && rider < static_cast<int>(list.size()))
        if (GameObject* o = list[static_cast<size_t>(rider)]) o->SetActive(true);
}
}  // namespace

void FinalDestination::Reflect(TypeBuilder<FinalDestination>& t) {
    t.Field("DestinationReachedEvent", &FinalDestination::DestinationReachedEvent);
    t.Field("gameManagerScript", &FinalDestination::gameManagerScript);
    t.Field("FinishOutroCinematicsObject", &FinalDestination::FinishOutroCinematicsObject);
    t.Field("FinishGliderCharacters", &FinalDestination::FinishGliderCharacters);
    t.Field("SwingingCharacter", &FinalDestination::SwingingCharacter);
    t.Field("FinishCelebrationCharacters", &FinalDestination::FinishCelebrationCharacters);
    t.Field("runOut", &FinalDestination::runOut);
    t.Method("EndTheFinishCinematics", &FinalDestination::EndTheFinishCinematics);
    t.Method("EnableGliderCharacters", &FinalDestination::EnableGliderCharacters);
    t.Method("EnableSwingingCharacters", &FinalDestination::EnableSwingingCharacters);
    t.Method("EnableCelebrationsCharacters", &FinalDestination::EnableCelebrationsCharacters);
}

void FinalDestination::Start() {
    if (!gameManagerScript) gameManagerScript = GameControllerScript::Instance;
}

void FinalDestination::FixedUpdate() {
    BikeControl* bike = stopping_;
    // A bike put away (the glider took over) or in the air is left alone: the brake acts through
    // the tyres on the deck.
    if (!bike || !bike->gameObject()->activeInHierarchy() || !bike->grounded) return;
    Rigidbody* body = bike->GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    const Vector3 v = body->velocity();
    const float speed = v.Magnitude();
    if (speed < 1e-3f) return;
    float braking = kRunOutBraking;
    if (runOut > 0) {
        Vector3 gone = bike->transform()->position() - lineAt_;
        gone.y = 0;
        const float left = std::max(1.0f, runOut - kRunOutMargin - gone.Magnitude());
        braking = std::clamp(speed * speed / (2 * left), kRunOutBraking, kRunOutHardest);
    }
    const float slow = std::min(braking * Time::fixedDeltaTime, speed);
    body->AddForce(v * (-slow / speed), ForceMode::VelocityChange);
}

void FinalDestination::OnTriggerEnter(Collider* /*other*/) {
    // The finish takes any collider, but it starts its outro once: the bike's several colliders
    // and wheels all enter it within a step.
    if (reached_) return;
    reached_ = true;
    if (FinishOutroCinematicsObject) FinishOutroCinematicsObject->SetActive(true);
    GameControllerScript* gc = gameManagerScript ? gameManagerScript.get() : GameControllerScript::Instance;
    if (!gc) return;
    // Stunts still running at the line are paid too: a bike that crosses it flat out would
    // otherwise lose the whole high-speed run it is on.
    if (ScorePointsManager* score = gc->scorePointsManager) score->BothSuccessfulExit();
    gc->SwitchStates(GameState::isReachedFinishLine);
    if (gc->playerRef) stopping_ = gc->playerRef->GetComponentInChildren<BikeControl>(true);
    if (BikeControl* bike = stopping_) lineAt_ = bike->transform()->position();
    // The guide arrow has nothing left to point at: it would hang over the bike in the outro.
    if (lookAtDest* arrow = FindObjectOfType<lookAtDest>()) arrow->gameObject()->SetActive(false);
    if (gc->playerRef)
        if (auto* pair = gc->playerRef->GetComponent<BikeGliderPair>(); pair && pair->glider)
            pair->glider->SetActive(false);
    // Without an authored outro nothing would end the finish: clear the level at once.
    if (!FinishOutroCinematicsObject) EndTheFinishCinematics();
}

void FinalDestination::SettleOutroCameras() {
    if (!FinishOutroCinematicsObject) return;
    // The fly-past ends looking on past the line; the level-clear dialogue stands over its camera
    // until the player leaves, so the camera turns back to the finish gate and holds still there.
    const Vector3 gate = transform()->position() + transform()->up() * 2.0f;  // the banner's foot
    for (Camera* cam : FinishOutroCinematicsObject->GetComponentsInChildren<Camera>()) {
        Transform* t = cam->transform();
        Vector3 look = gate - t->position();
        if (look.SqrMagnitude() > 1.0f) t->SetRotation(Quaternion::LookRotation(look));
    }
}

void FinalDestination::EndTheFinishCinematics() {
    SettleOutroCameras();
    GameControllerScript* gc = gameManagerScript ? gameManagerScript.get() : GameControllerScript::Instance;
    if (gc) {
        gc->SwitchStates(GameState::isGamePlay);
        gc->LevelClear();
    }
    if (DestinationReachedEvent) DestinationReachedEvent->Raise();
}

void FinalDestination::EnableGliderCharacters() {
    HideAll(FinishGliderCharacters);
    ShowSelected(FinishGliderCharacters);
}

void FinalDestination::EnableSwingingCharacters() {
    HideAll(FinishGliderCharacters);
    HideAll(SwingingCharacter);
    ShowSelected(SwingingCharacter);
}

void FinalDestination::EnableCelebrationsCharacters() {
    HideAll(FinishGliderCharacters);
    HideAll(SwingingCharacter);
    HideAll(FinishCelebrationCharacters);
    ShowSelected(FinishCelebrationCharacters);
}

}  // namespace nr
