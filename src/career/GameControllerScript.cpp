/*
 * Runs one career level from scene start to the load of the next scene. Start sets up sound, the
 * timer and the player, so currentLevel has to be set before it runs; without a level it stops
 * early. currentState is the shared switch: SwitchStates stores it and shows the matching
 * dialogue, Update gives the rider the bike by it, and UpdateTime and LevelClear work only in
 * isGamePlay. Time scale is separate: pausing and game over stop it, and resuming or loading
 * another scene starts it again.
 */
#include "career/GameControllerScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"
#include "career/BikeGliderPair.h"
#include "career/LevelClearFirstTime.h"
#include "career/glider/GliderAutopilot.h"
#include "career/glider/GliderController.h"
#include "career/CareerAutopilot.h"
#include "career/CameraSetPlayer.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/PlayerCharacterContol.h"
#include "career/ScorePointsManager.h"
#include "career/StarCont.h"
#include "career/StartIntroCinematicsHandler.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PlayerPrefsManager.h"
#include "core/SceneIndex.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/object/Debug.h"
#include "platform/object/RunFlags.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenComponent.h"
#include "services/CustomAnalytics.h"
#include "services/PPMAdCaller.h"

namespace nr {

// Set in Awake, so that other components can already fall back on it in their Start, as FlipTrig
// and FinalDestination do.
GameControllerScript* GameControllerScript::Instance = nullptr;

NR_STATIC_RESET(GameControllerScriptInstance, { GameControllerScript::Instance = nullptr; });

namespace {
// Timer colours by the stars still within reach: green for 3, yellow 2, orange 1, red 0.
const Color kTimerGreen{0 / 255.0f, 255 / 255.0f, 12 / 255.0f, 1};
const Color kTimerYellow{251 / 255.0f, 255 / 255.0f, 0 / 255.0f, 1};
const Color kTimerOrange{255 / 255.0f, 164 / 255.0f, 0 / 255.0f, 1};
const Color kTimerRed{255 / 255.0f, 47 / 255.0f, 0 / 255.0f, 1};

void SetActive(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The whole number a score text holds; anything else pays nothing.
int ParseWhole(const std::string& s) {
    // The whole text has to be consumed: "1250" gives 1250, while "12a" stops at the letter and
    // gives 0. An overflowing number sets ec and also gives 0, and an empty text gives 0 without a
    // warning.
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) {
        if (!s.empty()) Debug::LogWarning("Level clear: score text \"" + s + "\" is not a whole number");
        return 0;
    }
    return v;
}

LoadingPanelShowHide* Overlay() { return LoadingPanelShowHide::Instance(); }
}  // namespace

// Some method names are used as strings too. Those given to Invoke and InvokeRepeating below
// (HideCover, UpdateTime, BloomOff, clearScreen) are registered here, so rename a method in both
// places.
void GameControllerScript::Reflect(TypeBuilder<GameControllerScript>& t) {
    t.Field("currentState", &GameControllerScript::currentState);
    t.Field("Star3Time", &GameControllerScript::Star3Time);
    t.Field("Star2Time", &GameControllerScript::Star2Time);
    t.Field("Star1Time", &GameControllerScript::Star1Time);
    t.Field("presentLevelTimer", &GameControllerScript::presentLevelTimer);
    t.Field("isRestarting", &GameControllerScript::isRestarting);
    t.Field("playerRef", &GameControllerScript::playerRef);
    t.Field("playerLights", &GameControllerScript::playerLights);
    t.Field("truckArray", &GameControllerScript::truckArray);
    t.Field("instPoint", &GameControllerScript::instPoint);
    t.Field("cameraObj", &GameControllerScript::cameraObj);
    t.Field("currentLevel", &GameControllerScript::currentLevel);
    t.Field("scorePointsManager", &GameControllerScript::scorePointsManager);
    t.Field("starCont", &GameControllerScript::starCont);
    t.Field("starGameplay", &GameControllerScript::starGameplay);
    t.Field("FirstTimeLevelClear", &GameControllerScript::FirstTimeLevelClear);
    t.Field("gameScoreDisplay", &GameControllerScript::gameScoreDisplay);
    t.Field("timeOfGamePlay", &GameControllerScript::timeOfGamePlay);
    t.Field("totalScoreText", &GameControllerScript::totalScoreText);
    t.Field("airborneScoreText", &GameControllerScript::airborneScoreText);
    t.Field("speedScoreText", &GameControllerScript::speedScoreText);
    t.Field("LevelNumberText", &GameControllerScript::LevelNumberText);
    t.Field("objectiveDialogue", &GameControllerScript::objectiveDialogue);
    t.Field("gameplayDialogue", &GameControllerScript::gameplayDialogue);
    t.Field("pauseDialogue", &GameControllerScript::pauseDialogue);
    t.Field("levelClearDialogue", &GameControllerScript::levelClearDialogue);
    t.Field("gameOverDialogue", &GameControllerScript::gameOverDialogue);
    t.Field("loadingDialogue", &GameControllerScript::loadingDialogue);
    t.Field("AllLevelsCompletedPanel", &GameControllerScript::AllLevelsCompletedPanel);
    t.Field("FunModeUnlockedPanel", &GameControllerScript::FunModeUnlockedPanel);
    t.Field("LevelClearPanel", &GameControllerScript::LevelClearPanel);
    t.Field("beforeENVPanel", &GameControllerScript::beforeENVPanel);
    t.Field("noInternetConnection", &GameControllerScript::noInternetConnection);
    t.Field("rewardFailedCanvas", &GameControllerScript::rewardFailedCanvas);
    t.Field("rewardUnavailibleCanvas", &GameControllerScript::rewardUnavailibleCanvas);
    t.Field("grantedcanvass", &GameControllerScript::grantedcanvass);
    t.Field("CheckPointImage", &GameControllerScript::CheckPointImage);
    t.Field("SpeedoMeter", &GameControllerScript::SpeedoMeter);
    t.Field("ScoringPanel", &GameControllerScript::ScoringPanel);
    t.Field("ShiftButton", &GameControllerScript::ShiftButton);
    t.Field("speed", &GameControllerScript::speed);
    t.Field("gear", &GameControllerScript::gear);
    t.Field("needle", &GameControllerScript::needle);
    t.Field("bar", &GameControllerScript::bar);
    t.Field("buttonControls", &GameControllerScript::buttonControls);
    t.Field("steeringControls", &GameControllerScript::steeringControls);
    t.Field("tiltControls", &GameControllerScript::tiltControls);
    t.Field("ControlText1", &GameControllerScript::ControlText1);
    t.Field("ControlSelectionImage1", &GameControllerScript::ControlSelectionImage1);
    t.Field("ControlImageArray1", &GameControllerScript::ControlImageArray1);
    t.Field("AllGamePlayMusicSources", &GameControllerScript::AllGamePlayMusicSources);
    t.Field("bgMusic", &GameControllerScript::bgMusic);
    t.Field("winningSound", &GameControllerScript::winningSound);
    t.Field("tempClip", &GameControllerScript::tempClip);
    t.Field("Sound_Slider", &GameControllerScript::Sound_Slider);
    t.Field("Music_Slider", &GameControllerScript::Music_Slider);
    t.Field("SoundInput", &GameControllerScript::SoundInput);
    t.Field("MusicInput", &GameControllerScript::MusicInput);
    t.Field("mobilePostProcessing", &GameControllerScript::mobilePostProcessing);
    t.Field("CameraAnimator", &GameControllerScript::CameraAnimator);
    t.Field("SetBloomBool", &GameControllerScript::SetBloomBool);
    t.Field("StartCountDownLoaded", &GameControllerScript::StartCountDownLoaded);
    t.Field("PlayerCharacter", &GameControllerScript::PlayerCharacter);
    t.Method("SwitchStates", &GameControllerScript::SwitchStates);
    t.Method("LevelClear", &GameControllerScript::LevelClear);
    t.Method("clearScreen", &GameControllerScript::clearScreen);
    t.Method("UpdateTime", &GameControllerScript::UpdateTime);
    t.Method("instPlayer", &GameControllerScript::instPlayer);
    t.Method("InitiatePlayerAfterCutScene", &GameControllerScript::InitiatePlayerAfterCutScene);
    t.Method("BloomEffectForCamera", &GameControllerScript::BloomEffectForCamera);
    t.Method("BloomOff", &GameControllerScript::BloomOff);
    t.Method("GoToMenu", &GameControllerScript::GoToMenu);
    t.Method("RestartThisScene", &GameControllerScript::RestartThisScene);
    t.Method("pauseGame", &GameControllerScript::pauseGame);
    t.Method("pauseElements", &GameControllerScript::pauseElements);
    t.Method("levelClearMenu", &GameControllerScript::levelClearMenu);
    t.Method("gameOverMenu", &GameControllerScript::gameOverMenu);
    t.Method("gameOver", &GameControllerScript::gameOver);
    t.Method("CheckForFunMode", &GameControllerScript::CheckForFunMode);
    t.Method("OpenFunMode", &GameControllerScript::OpenFunMode);
    t.Method("RewardVideo", &GameControllerScript::RewardVideo);
    t.Method("InternetStatus", &GameControllerScript::InternetStatus);
    t.Method("OffInternetStatus", &GameControllerScript::OffInternetStatus);
    t.Method("ChangeSoundVolume", &GameControllerScript::ChangeSoundVolume);
    t.Method("ChangeMusicVolume", &GameControllerScript::ChangeMusicVolume);
    t.Method("ChangeGameControls", &GameControllerScript::ChangeGameControls);
    t.Method("ControlSelection", &GameControllerScript::ControlSelection);
    t.Method("SetControls", &GameControllerScript::SetControls);
    t.Method("SetupSound", &GameControllerScript::SetupSound);
    t.Method("SetupMusic", &GameControllerScript::SetupMusic);
    t.Method("PlayMusic", &GameControllerScript::PlayMusic);
    t.Method("ShowMrectNow", &GameControllerScript::ShowMrectNow);
    t.Method("GameplayButtons", &GameControllerScript::GameplayButtons);
    t.Method("playSound", &GameControllerScript::playSound);
    t.Method("LevelStarted", &GameControllerScript::LevelStarted);
    t.Method("ChangeToGlider", &GameControllerScript::ChangeToGlider);
    t.Method("SetCamera", &GameControllerScript::SetCamera);
    t.Method("HideCover", &GameControllerScript::HideCover);
}

void GameControllerScript::Awake() {
    BikeSceneHud::Awake();
    Instance = this;
}

void GameControllerScript::OnDestroy() {
    // If a later controller has already taken Instance over, destroying this one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
    BikeSceneHud::OnDestroy();
}

// The limits are inclusive and tested from best to worst, so they should rise from Star3Time to
// Star1Time. With 60, 90 and 120 seconds, 60 gives 3 stars, 61 gives 2, 120 gives 1 and 121 gives
// 0. A level with its own times replaces the scene's three together.
int GameControllerScript::StarsFor(float seconds) const {
    float s3 = Star3Time, s2 = Star2Time, s1 = Star1Time;
    if (const Level* level = currentLevel; level && level->HasOwnStarTimes()) {
        s3 = level->Star3Time;
        s2 = level->Star2Time;
        s1 = level->Star1Time;
    }
    if (seconds <= s3) return 3;
    if (seconds <= s2) return 2;
    if (seconds <= s1) return 1;
    return 0;
}

void GameControllerScript::Start() {
    // pauseGame and gameOver set the scale to 0; a scene entered after either has to run again.
    Time::timeScale = 1.0f;
    AudioListener::volume = PlayerPrefsManager::GetGameSound();
    float music = PlayerPrefsManager::GetGameMusic();
    for (auto& src : AllGamePlayMusicSources)
        if (src) src->volume = music;
    if (Sound_Slider) Sound_Slider->value = AudioListener::volume;
    if (Music_Slider) Music_Slider->value = music;

    // With no level to play (all cleared, or the scene's level is faulty) nothing is set up:
    // the level controller has shown why.
    LevelController* lc = LevelController::Instance;
    if (!currentLevel || (lc && lc->noLevelOpened)) {
        SetActive(objectiveDialogue, false);
        SetActive(gameplayDialogue, false);
        if (StartIntroCinematicsHandler* h = StartIntroCinematicsHandler::Instance) h->SetCountdown(false);
        return;
    }

    CustomAnalytics::StartLevel(PlayerPrefsManager::GetSelectedLevel());
    // The cover hides the scene for 0.3 s while the player and HUD are put in place.
    SetActive(beforeENVPanel, true);
    Invoke("HideCover", 0.3f);
    // Replaces the scene's own bgMusic with the camera's AudioSource; LevelClear, gameOver and the
    // music methods act on that one.
    if (BikeCamera* cam = cameraObj) bgMusic = cam->GetComponent<AudioSource>();
    // One tick a second. UpdateTime does nothing outside isGamePlay, so the count stands still
    // through a pause and the outro; the direct call below fills the HUD at once if the scene
    // starts in play.
    InvokeRepeating("UpdateTime", 1.0f, 1.0f);
    UpdateTime();
    instPlayer(PlayerPrefsManager::GetSelectedVehicle());
    // An intro plays instead of the countdown, and post-processing is left alone until
    // InitiatePlayerAfterCutScene switches it off. Without an intro it goes off here, and Update
    // starts the countdown.
    if (currentLevel->HasIntroCutScene) {
        if (StartIntroCinematicsHandler* h = StartIntroCinematicsHandler::Instance) h->SetCountdown(false);
    } else if (Component* pp = mobilePostProcessing) {
        pp->enabled = false;
    }
    if (LevelNumberText) LevelNumberText->text = std::to_string(PlayerPrefsManager::GetSelectedLevel() + 1);
    if (BikeCamera* cam = cameraObj) cam->smooth = 0.1f;
    ShowDialogues();
}

void GameControllerScript::HideCover() { SetActive(beforeENVPanel, false); }

void GameControllerScript::Update() {
    // The rider has the bike only in play: not during the countdown, nor after the finish line.
    if (BikeControl* bike = bike_) bike->activeControl = currentState == GameState::isGamePlay;

    // The countdown waits for the loading overlay to be gone, then plays once.
    if (currentLevel && !currentLevel->HasIntroCutScene && !StartCountDownLoaded) {
        // While the overlay shows, the countdown is held off frame by frame. The first frame
        // without it sets StartCountDownLoaded, which closes this block so that the countdown is
        // not started again.
        LoadingPanelShowHide* overlay = LoadingPanelShowHide::instance.get();
        StartIntroCinematicsHandler* h = StartIntroCinematicsHandler::Instance;
        if (overlay && overlay->IsShowing()) {
            if (h) h->SetCountdown(false);
        } else {
            StartCountDownLoaded = true;
            if (h) h->SetCountdown(true);
        }
    }

    bool back = Input::GetKeyDown(KeyCode::Escape);
    if (!back) return;
    // Escape resumes through the same action as the pause dialogue, so sound and time scale come
    // back too; in other states the key does nothing.
    if (currentState == GameState::isGamePlay) pauseGame();
    else if (currentState == GameState::isPause) pauseElements(2);
}

// Each dialogue belongs to one state, so switching one on puts the others off. isPlayingCutScene
// and isReachedFinishLine have none, which keeps these dialogues off the cut-scene and the outro.
void GameControllerScript::ShowDialogues() {
    SetActive(objectiveDialogue, currentState == GameState::isObjective);
    SetActive(gameplayDialogue, currentState == GameState::isGamePlay);
    SetActive(pauseDialogue, currentState == GameState::isPause);
    SetActive(levelClearDialogue, currentState == GameState::isLevelClear);
    SetActive(gameOverDialogue, currentState == GameState::isGameOver);
    SetActive(loadingDialogue, currentState == GameState::isLoading);
}

// The state is stored first because ShowDialogues reads it. Time scale and volume are not touched
// here; callers that stop or restart the game set them themselves. isLoading changes no banner, so
// GoToMenu, RestartThisScene and OpenFunMode hide the Mrect one on their own.
void GameControllerScript::SwitchStates(GameState newState) {
    currentState = newState;
    ShowDialogues();
    switch (newState) {
        case GameState::isGamePlay:
            PPMAdCaller::ShowHideBanner(false);
            PPMAdCaller::ShowHideMrectBanner(false);
            break;
        case GameState::isPause:
            PPMAdCaller::ShowHideMrectBanner(true);
            PPMAdCaller::ShowHideBanner(true);
            break;
        case GameState::isLevelClear:
            PPMAdCaller::ShowHideBanner(true);
            break;
        case GameState::isGameOver:
            PPMAdCaller::ShowHideMrectBanner(true);
            break;
        default:
            break;
    }
}

void GameControllerScript::UpdateTime() {
    if (currentState != GameState::isGamePlay) return;
    float s3 = Star3Time, s2 = Star2Time, s1 = Star1Time;
    if (const Level* level = currentLevel; level && level->HasOwnStarTimes()) {
        s3 = level->Star3Time;
        s2 = level->Star2Time;
        s1 = level->Star1Time;
    }
    // The timer moves in steps of 1, so an exact match works for limits that lie on those steps.
    // The pulse comes on the last second that still earns the star: with a limit of 60 it plays at
    // 60, and the stars drop at 61.
    if (presentLevelTimer == s3 || presentLevelTimer == s2 || presentLevelTimer == s1)
        if (StarCont* row = starGameplay)
            if (auto* pulse = row->GetComponent<TweenComponent>()) {
                pulse->Rewind();
                pulse->PlayForward();
            }
    int stars = StarsFor(presentLevelTimer);
    // Indexed by star count, worst first; StarsFor returns 0 to 3, which keeps the index in range.
    const Color colours[] = {kTimerRed, kTimerOrange, kTimerYellow, kTimerGreen};
    if (Text* t = timeOfGamePlay) {
        t->color = colours[stars];
        t->text = std::to_string(static_cast<int>(presentLevelTimer));
    }
    if (StarCont* row = starGameplay) row->ShowStars(stars);
    // Added after drawing, so the first tick in play shows the starting value.
    presentLevelTimer += 1.0f;
}

// Creates the player from the template for the bike number and connects it to the scene: rider
// model, HUD widgets, glider events, control mode and camera. If nothing can be created it leaves
// playerRef as it was; SetCamera and the control methods test that before use.
void GameControllerScript::instPlayer(int index) {
    if (truckArray.empty()) {
        Debug::LogError("Career scene: no player templates (truckArray is empty)");
        return;
    }
    if (index < 0 || index >= static_cast<int>(truckArray.size())) {
        // A bike number the scene has no template for would index past the list.
        Debug::LogError("Career scene: no player template for bike " + std::to_string(index) + "; riding bike 0");
        index = 0;
    }
    // Without a start point the player appears at the world origin, unrotated.
    Vector3 pos = instPoint ? instPoint->position() : Vector3::zero();
    Quaternion rot = instPoint ? instPoint->rotation() : Quaternion::identity();
    GameObject* player = World::Current()->Instantiate(truckArray[static_cast<size_t>(index)], pos, rot);
    if (!player) return;
    playerRef = player;

    BikeControl* bike = player->GetComponentInChildren<BikeControl>(true);
    bike_ = bike;
    if (bike) {
        bike->IsCareerModeControl = true;
        if (RunFlags::autopilot && !bike->GetComponent<CareerAutopilot>())
            bike->gameObject()->AddComponent<CareerAutopilot>();
        // Finds the bike's component by a registered method name, not by type; GameplayButtons and
        // playSound later send their messages to it. There is no break, so the last match is kept.
        for (Component* c : bike->gameObject()->GetComponents<Component>())
            if (c->typeInfo() && c->typeInfo()->FindMethod("GameplayButtons")) playerLights = c;
    }

    int rider = PlayerPrefsManager::GetSelectedCharacter();
    if (auto* riders = player->GetComponent<PlayerCharacterContol>()) {
        // A rider number the template has no seat for would leave the bike riderless.
        if (rider < 0 || rider >= static_cast<int>(riders->BikeCharacters.size())) rider = 0;
        // Tested again because an empty list has no seat 0 either; no rider model is then chosen.
        if (rider < static_cast<int>(riders->BikeCharacters.size()))
            if (GameObject* model = riders->BikeCharacters[static_cast<size_t>(rider)]) {
                PlayerCharacter = model;
                model->SetActive(true);
                // The chase camera and the crash follow the rider who is riding.
                if (bike) bike->bikeSetting.bikerMan = model;
                if (auto* set = player->GetComponent<CameraSetPlayer>()) set->PlayerBiker = model;
            }
    }

    // The HUD widgets belong to the scene and the bike comes from a template, so they are joined
    // here; a widget the scene lacks leaves the bike's own reference in place.
    if (bike)
        if (auto* gui = bike->GetComponent<BikeGUI>()) {
            if (gear) gui->GearText = gear;
            if (speed) gui->speedText = speed;
            if (needle) gui->tachometerNeedle = needle;
            if (bar) gui->barShiftGUI = bar;
        }
    // Kept for ChangeToGlider and for the control methods, which set bike and glider together.
    if (auto* pair = player->GetComponent<BikeGliderPair>()) glider_ = pair->glider;
    if (GameObject* g = glider_)
        if (auto* glider = g->GetComponent<GliderController>()) {
            glider->onGliderChange.AddListener([this] { ChangeToGlider(); });
            Ref<ScorePointsManager> score = scorePointsManager;
            glider->onGliderChange.AddListener([score] {
                if (ScorePointsManager* s = score) s->SwitchToGlider();
            });
            glider->controlMode =
                PlayerPrefsManager::GetSelectedControls() == 3 ? GliderControlMode::tilt : GliderControlMode::simple;
            if (RunFlags::autopilot && !g->GetComponent<GliderAutopilot>()) g->AddComponent<GliderAutopilot>();
        }

    // Comes after the player is created, since SetCamera gives up without one.
    if (BikeCamera* cam = cameraObj) {
        cam->gameObject()->SetActive(true);
        SetCamera();
    }
    // Done last, once the wiring is complete: the player waits out the intro and
    // InitiatePlayerAfterCutScene switches it on.
    if (currentLevel && currentLevel->HasIntroCutScene) player->SetActive(false);
}

void GameControllerScript::SetCamera() {
    BikeCamera* cam = cameraObj;
    GameObject* player = playerRef;
    if (!cam || !player) return;
    BikeControl* bike = player->GetComponentInChildren<BikeControl>(true);
    GameObject* body = bike ? bike->gameObject() : player;
    cam->target = body;
    if (auto* set = body->GetComponent<CameraSetPlayer>()) cam->BikerMan = set->PlayerBiker;
}

void GameControllerScript::ChangeToGlider() {
    if (BikeCamera* cam = cameraObj; cam && glider_) cam->ChangeTarget(glider_);
}

// Starts play after an intro: undoes the switch-off at the end of instPlayer and returns the
// player to the start point.
void GameControllerScript::InitiatePlayerAfterCutScene() {
    GameObject* player = playerRef;
    if (player) {
        player->SetActive(true);
        if (instPoint) {
            player->transform()->SetPositionAndRotation(instPoint->position(), instPoint->rotation());
            if (auto* bike = player->GetComponentInChildren<BikeControl>(true))
                if (auto* body = bike->GetComponent<Rigidbody>()) {
                    // The physics body gets the new pose as well, so that it does not carry on
                    // from the one it had before the move.
                    body->SetPosition(bike->transform()->position());
                    body->SetRotation(bike->transform()->rotation());
                }
        }
    }
    if (Component* pp = mobilePostProcessing) pp->enabled = false;
}

// Has to come before Start, which sets up no player or timer when currentLevel is empty.
void GameControllerScript::LevelStarted(Level* selectedLevel) { currentLevel = selectedLevel; }

// The flag goes to the camera's animator by name, and BloomOff takes it back after 0.9 s.
void GameControllerScript::BloomEffectForCamera() {
    SetBloomBool = true;
    if (Component* a = CameraAnimator) a->SendMessage("SetTrue", std::string("SetBloomBool"));
    Invoke("BloomOff", 0.9f);
}

void GameControllerScript::BloomOff() {
    SetBloomBool = false;
    if (Component* a = CameraAnimator) a->SendMessage("SetFalse", std::string("SetBloomBool"));
}

void GameControllerScript::LevelClear() {
    // Pays and unlocks once per finish: the call ends in isLevelClear, so a second one returns
    // here. FinalDestination switches back to isGamePlay just before calling, since the finish
    // state would be turned away too.
    if (currentState != GameState::isGamePlay) return;
    int L = PlayerPrefsManager::GetSelectedLevel();
    CustomAnalytics::EndLevel(true, L);
    // The cash comes from the text on the HUD, so what is paid is the number shown there.
    if (gameScoreDisplay) PlayerPrefsManager::IncreaseCash(ParseWhole(gameScoreDisplay->text));
    if (PlayerPrefsManager::GetMusic())
        if (AudioSource* music = bgMusic; music && winningSound) {
            // Stopped before the clip is exchanged, and set not to loop so the winning sound plays
            // once; PlayMusic sets clip and looping again.
            music->Stop();
            music->loop = false;
            music->clip = winningSound;
            music->Play();
        }
    int stars = StarsFor(presentLevelTimer);
    // A replay of a cleared level finds the next one already open: no new part then.
    bool firstClear = !PlayerPrefsManager::GetLevelUnlocked(L + 1);
    // A replay of an earlier level of a bike stores its part count again; it never takes parts
    // (and with them a bike already built in the garage) away.
    int bike = L / 5 + 1;
    // Five levels belong to one bike. Level index 7 gives bike 7 / 5 + 1 = 2 and part count 7 % 5
    // + 1 = 3; if 5 is stored already, 5 stays.
    PlayerPrefsManager::SetVehicleProgress(bike, std::max(PlayerPrefsManager::GetVehicleProgress(bike), L % 5 + 1));
    // Comes after firstClear is read; the other way round, a first clear would look like a replay.
    PlayerPrefsManager::SetLevelUnlock(L + 1);
    PlayerPrefsManager::SetLevelStars(L, stars);
    // From here the stored selection is the next level: RestartThisScene loads that one, and
    // CheckForFunMode compares against it. L still names the level just cleared.
    PlayerPrefsManager::SetSelectedLevel(L + 1);
    PlayerPrefsManager::SetTotalLevelsCleared(PlayerPrefsManager::GetTotalLevelsCleared() + 1);
    if (LevelClearFirstTime* reward = FirstTimeLevelClear) reward->LevelCleared(firstClear);
    // True from L = 3 on, the fourth level: 3 + 2 = 5 is above 4, while L = 2 gives 4 and is not.
    if (L + 1 + 1 > 4) PlayerPrefsManager::SetModeUnlock(2);
    if (StarCont* row = starCont) row->ShowStars(stars);
    if (ScorePointsManager* score = scorePointsManager) {
        float air = score->totalAirborneScore, fast = score->totalSpeedScore;
        if (airborneScoreText) airborneScoreText->text = std::to_string(static_cast<int>(std::floor(air)));
        if (speedScoreText) speedScoreText->text = std::to_string(static_cast<int>(std::floor(fast)));
        // Floored after adding, so the total may be one more than the two parts shown: 120.7 and
        // 80.6 show as 120 and 80, with a total of 201.
        if (totalScoreText) totalScoreText->text = std::to_string(static_cast<int>(std::floor(air + fast)));
    }
    // The state changes at once, and clearScreen follows two seconds later to open the panel.
    Invoke("clearScreen", 2.0f);
    SwitchStates(GameState::isLevelClear);
}

void GameControllerScript::clearScreen() {
    SwitchStates(GameState::isLevelClear);
    CheckForFunMode();
}

void GameControllerScript::CheckForFunMode() {
    // LevelClear has already moved the selection on, so 5 means level index 4 was just cleared.
    // The prompt is stored when shown, so later calls take the other branch; this time
    // LevelClearPanel is not opened here.
    if (PlayerPrefsManager::GetSelectedLevel() == 5 && !PlayerPrefsManager::GetFunModeUnlockPrompt()) {
        SetActive(FunModeUnlockedPanel, true);
        PlayerPrefsManager::SetFunModeUnlockPrompt();
    } else {
        SetActive(FunModeUnlockedPanel, false);
        SetActive(LevelClearPanel, true);
    }
}

void GameControllerScript::OpenFunMode() {
    SwitchStates(GameState::isLoading);
    Time::timeScale = 1.0f;
    PPMAdCaller::ShowHideMrectBanner(false);
    if (auto* o = Overlay())
        o->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 1.0f, SceneIndex::FUNMODEINDEX, false, true);
}

void GameControllerScript::pauseGame() {
    SetActive(pauseDialogue, true);
    SwitchStates(GameState::isPause);
    // Silenced through the listener volume, with the stored setting untouched, so that resuming
    // can read it back.
    AudioListener::volume = 0.0f;
    Time::timeScale = 0.0f;
}

// Actions of the pause dialogue: 0 menu, 1 restart, 2 resume, 3 and 4 sound setting off and on, 5
// and 6 the same with the music volume. The sound actions change the stored setting and not the
// listener, so the choice takes effect there on resuming.
void GameControllerScript::pauseElements(int action) {
    switch (action) {
        case 0:
            GoToMenu();
            break;
        case 1:
            isRestarting = true;
            RestartThisScene();
            break;
        case 2:
            Time::timeScale = 1.0f;
            SwitchStates(GameState::isGamePlay);
            SetActive(pauseDialogue, false);
            // With sound switched off the volume stays at the 0 that pauseGame set.
            if (PlayerPrefsManager::GetSound()) AudioListener::volume = PlayerPrefsManager::GetGameSound();
            break;
        case 3:
            PlayerPrefsManager::SetSound(false);
            break;
        case 4:
            PlayerPrefsManager::SetSound(true);
            break;
        case 5:
            PlayerPrefsManager::SetSound(false);
            if (bgMusic) bgMusic->volume = 0.0f;
            break;
        case 6:
            PlayerPrefsManager::SetSound(true);
            if (bgMusic) bgMusic->volume = 1.0f;
            break;
        default:
            Debug::LogWarning("pauseElements: unknown action " + std::to_string(action));
            break;
    }
}

void GameControllerScript::GoToMenu() {
    SwitchStates(GameState::isLoading);
    // Leaving from the pause or failure dialogue: the overlay's timers and the next scene run
    // on game time, which must not stay stopped.
    Time::timeScale = 1.0f;
    PPMAdCaller::ShowHideMrectBanner(false);
    if (auto* o = Overlay()) {
        o->RunThisOneTime = true;
        o->ShowPanelSceneChange(SceneIndex::MENUSCENELOADTEXT, 2.0f, SceneIndex::MAINMENUSCENEINDEX, false);
    }
}

// Loads the gameplay scene for whichever level is selected, so after LevelClear it opens the next
// one.
void GameControllerScript::RestartThisScene() {
    LevelController* lc = LevelController::Instance;
    // With 10 levels the last index is 9, so a selection of 10 shows the completed panel instead
    // of loading. The size is cast before subtracting; as an unsigned value, an empty list would
    // wrap round to a huge number.
    if (lc && PlayerPrefsManager::GetSelectedLevel() > static_cast<int>(lc->allLevels.size()) - 1) {
        SetActive(AllLevelsCompletedPanel, true);
        return;
    }
    SwitchStates(GameState::isLoading);
    Time::timeScale = 1.0f;
    PPMAdCaller::ShowHideMrectBanner(false);
    if (auto* o = Overlay())
        o->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, isRestarting ? -0.5f : SceneIndex::CAREERMODELOADTIME,
                                SceneIndex::GAMEPLAYINDEX, true);
    isRestarting = false;
}

// 0 goes to the menu, 1 and 2 both reload the gameplay scene; LevelClear has already chosen which
// level that plays.
void GameControllerScript::levelClearMenu(int action) {
    SwitchStates(GameState::isLoading);
    PPMAdCaller::SetAdCall(AdType::Interstitial, AdLocation::LevelClear, true);
    if (action == 0) GoToMenu();
    else if (action == 1 || action == 2) RestartThisScene();
    else Debug::LogWarning("levelClearMenu: unknown action " + std::to_string(action));
}

void GameControllerScript::gameOverMenu(int action) {
    PPMAdCaller::SetAdCall(AdType::Interstitial, AdLocation::LevelClear, true);
    SwitchStates(GameState::isLoading);
    if (action == 1) RestartThisScene();
    else if (action == 0) GoToMenu();
    else Debug::LogWarning("gameOverMenu: unknown action " + std::to_string(action));
}

void GameControllerScript::gameOver() {
    CustomAnalytics::EndLevel(false, PlayerPrefsManager::GetSelectedLevel());
    SwitchStates(GameState::isGameOver);
    if (AudioSource* music = bgMusic) {
        music->Stop();
        music->clip.reset();
    }
    SetActive(gameOverDialogue, true);
    // Stops the level behind the dialogue; GoToMenu and RestartThisScene set the scale back to 1
    // before they load a scene.
    Time::timeScale = 0.0f;
}

void GameControllerScript::RewardVideo() { PPMAdCaller::SetAdCall(AdType::Reward, AdLocation::LevelClearReward, true); }

bool GameControllerScript::InternetStatus() { return true; }

void GameControllerScript::OffInternetStatus() {
    SetActive(noInternetConnection, false);
    SetActive(rewardFailedCanvas, false);
    SetActive(rewardUnavailibleCanvas, false);
    SetActive(grantedcanvass, false);
}

void GameControllerScript::ChangeSoundVolume() {
    if (!Sound_Slider) return;
    SoundInput = Sound_Slider->value;
    AudioListener::volume = SoundInput;
    PlayerPrefsManager::SetGameSound(SoundInput);
}

void GameControllerScript::ChangeMusicVolume() {
    if (!Music_Slider) return;
    MusicInput = Music_Slider->value;
    for (auto& src : AllGamePlayMusicSources)
        if (src) src->volume = MusicInput;
    PlayerPrefsManager::SetGameMusic(MusicInput);
}

// Takes 2 and 3 and ignores other numbers. The number is cast straight to the bike's ControlMode
// but mapped for the glider, whose enum numbers simple as 1 and tilt as 2.
void GameControllerScript::ChangeGameControls(int num) {
    if (num != 2 && num != 3) return;
    PlayerPrefsManager::SetSelectedControls(num);
    if (playerRef)
        if (auto* bike = playerRef->GetComponentInChildren<BikeControl>(true))
            bike->controlMode = static_cast<ControlMode>(num);
    if (GameObject* g = glider_)
        if (auto* glider = g->GetComponent<GliderController>())
            glider->controlMode = num == 3 ? GliderControlMode::tilt : GliderControlMode::simple;
    ShowControls(num);
}

void GameControllerScript::ControlSelection() {
    int v = PlayerPrefsManager::GetSelectedControls();
    // Steps 0, 1, 2 and back to 0; a stored 3 also wraps to 0, so the index fits the three labels.
    v = v >= 2 ? 0 : v + 1;
    static const char* const labels[] = {"Buttons", "Tilt", "Steer"};
    if (ControlText1) ControlText1->text = labels[v];
    if (Image* img = ControlSelectionImage1; img && v < static_cast<int>(ControlImageArray1.size()))
        img->sprite = ControlImageArray1[static_cast<size_t>(v)];
    PlayerPrefsManager::SetSelectedControls(v);
}

void GameControllerScript::SetControls() {
    int v = PlayerPrefsManager::GetSelectedControls();
    BikeControl* bike = playerRef ? playerRef->GetComponentInChildren<BikeControl>(true) : nullptr;
    if (v != 1 && bike) bike->controlMode = ControlMode::simple;
    if (GameObject* g = glider_)
        if (auto* glider = g->GetComponent<GliderController>())
            glider->controlMode = v == 1 ? GliderControlMode::tilt : GliderControlMode::simple;
    // One of the three is shown: 2 steering, 1 tilt, other values the buttons.
    SetActive(steeringControls, v == 2);
    SetActive(tiltControls, v == 1);
    SetActive(buttonControls, v != 1 && v != 2);
}

void GameControllerScript::SetupSound(bool val) { AudioListener::volume = val ? 1.0f : 0.0f; }

void GameControllerScript::SetupMusic(bool val) {
    AudioSource* music = bgMusic;
    if (!music) return;
    if (!val) {
        music->Stop();
        return;
    }
    music->loop = true;
    music->Play();
}

void GameControllerScript::PlayMusic() {
    AudioSource* music = bgMusic;
    if (!music || !PlayerPrefsManager::GetMusic()) return;
    // Sets clip and looping afresh, since LevelClear swaps both and gameOver drops the clip.
    music->clip = tempClip;
    music->loop = true;
    music->Play();
}

void GameControllerScript::ShowMrectNow() { PPMAdCaller::ShowHideMrectBanner(true); }

void GameControllerScript::GameplayButtons(int action) {
    // Numbers outside 1 to 3 are stopped here; the rest go on by name to the component instPlayer
    // found on the bike, or nowhere if there was none.
    if (action < 1 || action > 3) {
        Debug::LogWarning("GameplayButtons: unknown action " + std::to_string(action));
        return;
    }
    if (Component* lights = playerLights) lights->SendMessage("GameplayButtons", action);
}

void GameControllerScript::playSound(int soundToPlay) {
    if (soundToPlay < 0 || soundToPlay > 4) {
        Debug::Log("Wrong entry in playSound");
        return;
    }
    // Sent to the component that instPlayer picked for its GameplayButtons method, so that one has
    // to handle playSound as well.
    if (Component* lights = playerLights) lights->SendMessage("playSound", soundToPlay);
}

}  // namespace nr
