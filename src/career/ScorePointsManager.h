#pragma once
#include "platform/math/Color.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/ui/Text.h"

namespace nr {

class BikeControl;
class GameControllerScript;
class carReset;

// The career stunt score: points for time in the air and for riding fast, run up in a pop-up
// line per kind and banked into the level score when the stunt ends well; a respawn throws the
// running points away.
class ScorePointsManager : public Component {
    NR_COMPONENT(ScorePointsManager, Component);

public:
    Ref<BikeControl> bikeControl;
    Ref<carReset> carResetScr;
    bool AllowAirtime = false;
    bool AllowSpeed = false;
    Ref<GameObject> highSpeedPointsGO;
    Ref<GameObject> airbornePointsGO;
    Ref<Text> highSpeedText;
    Ref<Text> airborneText;
    Color SpeedFast = Color::white();
    Color SpeedSupFast = Color::white();
    Color SpeedBlistFast = Color::white();
    bool onceAir = true;
    bool onceSpeed = true;
    bool inCancelPeriod = false;
    float airborneScore = 0.0f;
    float speedScore = 0.0f;
    float currentScore = 0.0f;
    float totalAirborneScore = 0.0f;
    float totalSpeedScore = 0.0f;
    Ref<GameControllerScript> gameControllerScript;
    bool inGlider = false;
    // Seconds the lines banked at the switch to the glider wait: the transformation's length.
    float gliderBankDelay = 2.0f;

    // Points per rendered frame and the speed tiers (speed in the bike's display units).
    static constexpr float AirPointsPerFrame = 0.4f;

    void ToggleSpeed(bool on);
    void ToggleAirtime(bool on);
    void SwitchToGlider();
    void BothSuccessfulExit();
    void CancelAllPoints();
    void SuccessfulExitAirborne();
    void SuccessfulExitSpeed();
    void CloseAirborneText();
    void CloseSpeedText();
    // Takes the controller, the player's bike and the respawn event (1 s after start).
    void TakePlayer();

    void Start() override;
    void Update() override;

private:
    bool subscribed_ = false;
    // Parts of the running values already banked (a stunt resumed before its line closed).
    float airborneBanked_ = 0.0f;
    float speedBanked_ = 0.0f;
};

}  // namespace nr
