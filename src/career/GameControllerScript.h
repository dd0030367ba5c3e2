#pragma once
#include <vector>

#include "bike/BikeSceneHud.h"
#include "career/GameState.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/TemplateRef.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteCodec.h"
#include "platform/ui/Text.h"

namespace nr {

class BikeCamera;
class BikeControl;
class Level;
class LevelClearFirstTime;
class ScorePointsManager;
class StarCont;

// The controller of the career scene: its dialogues and game states, the level timer and its
// stars, sound and music settings, the control scheme, the results written at a level clear,
// and every way out of the scene (through the loading overlay).
class GameControllerScript : public BikeSceneHud {
    NR_COMPONENT(GameControllerScript, BikeSceneHud);

public:
    static GameControllerScript* Instance;

    GameState currentState = GameState::isObjective;
    float Star3Time = 60.0f;  // s; the level may carry its own three (see StarsFor)
    float Star2Time = 90.0f;
    float Star1Time = 120.0f;
    float presentLevelTimer = 0.0f;  // s counted in play, in steps of 1
    bool isRestarting = false;
    Ref<GameObject> playerRef;
    Ref<Component> playerLights;
    std::vector<TemplateRef> truckArray;  // index = bike number
    Ref<Transform> instPoint;
    Ref<BikeCamera> cameraObj;
    Ref<Level> currentLevel;
    Ref<ScorePointsManager> scorePointsManager;
    Ref<StarCont> starCont;
    Ref<StarCont> starGameplay;
    Ref<LevelClearFirstTime> FirstTimeLevelClear;
    Ref<Text> gameScoreDisplay;
    Ref<Text> timeOfGamePlay;
    Ref<Text> totalScoreText;
    Ref<Text> airborneScoreText;
    Ref<Text> speedScoreText;
    Ref<Text> LevelNumberText;
    Ref<GameObject> objectiveDialogue;
    Ref<GameObject> gameplayDialogue;
    Ref<GameObject> pauseDialogue;
    Ref<GameObject> levelClearDialogue;
    Ref<GameObject> gameOverDialogue;
    Ref<GameObject> loadingDialogue;
    Ref<GameObject> AllLevelsCompletedPanel;
    Ref<GameObject> FunModeUnlockedPanel;
    Ref<GameObject> LevelClearPanel;
    Ref<GameObject> beforeENVPanel;
    Ref<GameObject> noInternetConnection;
    Ref<GameObject> rewardFailedCanvas;
    Ref<GameObject> rewardUnavailibleCanvas;
    Ref<GameObject> grantedcanvass;
    Ref<GameObject> CheckPointImage;
    Ref<GameObject> SpeedoMeter;
    Ref<GameObject> ScoringPanel;
    Ref<GameObject> ShiftButton;
    Ref<Text> speed;
    Ref<Text> gear;
    Ref<Image> needle;
    Ref<Image> bar;
    Ref<GameObject> buttonControls;
    Ref<GameObject> steeringControls;
    Ref<GameObject> tiltControls;
    Ref<Text> ControlText1;
    Ref<Image> ControlSelectionImage1;
    std::vector<SpritePtr> ControlImageArray1;
    std::vector<Ref<AudioSource>> AllGamePlayMusicSources;
    Ref<AudioSource> bgMusic;
    AudioClipRef winningSound;
    AudioClipRef tempClip;
    Ref<Slider> Sound_Slider;
    Ref<Slider> Music_Slider;
    float SoundInput = 1.0f;
    float MusicInput = 1.0f;
    Ref<Component> mobilePostProcessing;
    Ref<Component> CameraAnimator;
    bool SetBloomBool = false;  // the camera's bloom flash is on
    bool StartCountDownLoaded = false;
    Ref<GameObject> PlayerCharacter;

    // Stars for a number of seconds in play: the level's own thresholds when it has them, else
    // the scene's.
    int StarsFor(float seconds) const;

    void SwitchStates(GameState newState);
    void LevelClear();
    void clearScreen();
    void UpdateTime();
    void instPlayer(int index);
    void InitiatePlayerAfterCutScene();
    void BloomEffectForCamera();
    void BloomOff();
    void GoToMenu();
    void RestartThisScene();
    void pauseGame();
    void pauseElements(int action);
    void levelClearMenu(int action);
    void gameOverMenu(int action);
    void gameOver();
    void CheckForFunMode();
    void OpenFunMode();
    void RewardVideo();
    bool InternetStatus();
    void OffInternetStatus();
    void ChangeSoundVolume();
    void ChangeMusicVolume();
    void ChangeGameControls(int num);
    void ControlSelection();
    void SetControls();
    void SetupSound(bool val);
    void SetupMusic(bool val);
    void PlayMusic();
    void ShowMrectNow();
    void GameplayButtons(int action);
    void playSound(int soundToPlay);
    void LevelStarted(Level* selectedLevel);
    void ChangeToGlider();
    void SetCamera();
    void HideCover();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowDialogues();
    Ref<GameObject> glider_;
    Ref<BikeControl> bike_;  // the player's bike, once created
};

}  // namespace nr
