#pragma once
#include <vector>

#include "bike/BikeSceneHud.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/TemplateRef.h"
#include "services/RewardedAdStatus.h"

namespace nr {

class AudioSource;
class BikeCameraInifiniteMode;
class Image;
class Slider;
class Text;
class TweenComponent;

// Runs the endless highway (scene 4): waits for the loading overlay, plays the intro, hands the
// rider the bike, counts the score while the bike moves, shows the crash screen and takes a life
// per crash, opens the fail screen on the third with one revive per run (a rewarded ad), stores
// the score for the next run to beat, and handles pause, resume, restart, going home, the
// control switch and the two volume sliders. Its phase is which panel shows and the time scale.
class InfiniteModeGameController : public BikeSceneHud {
    NR_COMPONENT(InfiniteModeGameController, BikeSceneHud);

public:
    static InfiniteModeGameController* Instance;

    Ref<GameObject> CutSceneObject;
    Ref<GameObject> PauseMenu;
    Ref<GameObject> LevelFailedMenu;
    Ref<GameObject> GameplayMenu;
    Ref<GameObject> BikeCamera;
    Ref<GameObject> GameCanvas;
    Ref<GameObject> Player;
    Ref<GameObject> GameLevel;
    Ref<GameObject> CutSceneSkipButton;
    Ref<GameObject> RewardAdButton;
    // The revive button's caption: it says when no ad can be had (and the button is then off).
    Ref<Text> RewardAdLabel;
    // Shown in the revive button's place once the revive of the run has been used.
    Ref<GameObject> ReviveUsedNote;
    Ref<GameObject> CrashPanel;
    Ref<GameObject> HighScoreObject;
    Ref<GameObject> OverTakeObject;
    Ref<Text> HighScorePanelText;
    Ref<Text> HighScoreText;
    Ref<Text> PreviousScoreText;
    Ref<Text> gear;
    Ref<Text> speed;
    Ref<Image> needle;
    Ref<Image> bar;
    Ref<BikeCameraInifiniteMode> BikeCam;
    Ref<TweenComponent> LevelFailedBG;
    Ref<TweenComponent> LevelFailedRightPanel;
    // One per life icon: its tweens play when that life is lost.
    std::vector<Ref<GameObject>> BikeLifeAnimator;
    std::vector<Ref<GameObject>> PlayerLives;
    Ref<AudioSource> MainGameAudioSource;
    AudioClipRef LevelFailedSound;
    std::vector<Ref<AudioSource>> AllGamePlayMusicSources;
    Ref<Slider> Sound_Slider;
    Ref<Slider> Music_Slider;

    // The highway bike of each bike number; the selected one is placed at PlayerStart when the
    // scene has no Player of its own.
    std::vector<TemplateRef> BikeTemplates;
    Ref<GameObject> PlayerStart;
    // The rider of each character number, seated on the bike with the endless rider component.
    std::vector<TemplateRef> RiderTemplates;
    // Game seconds the seated rider lies after a crash on this road (0 keeps the rider's own).
    // The crash plays at 0.3 time scale, so each game second is more than three on the clock.
    float RiderRestTime = 0.0f;

    bool GameIsLoaded = false;
    bool LevelHasFailed = false;  // the fail screen is up (set by the crash logic)
    int CrashLifeNumber = 0;      // the life being lost, 1-based (written by the crash logic)
    int HighscoreCount = 0;
    int PreviousHighScore = 0;
    float DelayInHighScoreCount = 0.0f;
    float SoundInput = 0.0f;
    float MusicInput = 0.0f;
    // The revive button was pressed in this failure: the revive follows the ad's reward.
    bool ReviveRequested = false;

    // The revive button's caption for each state of the rewarded ad.
    static const char* RewardAdCaption(RewardedAdStatus status);

    // Buttons and sliders.
    void PauseGame();
    void ResumeGame();
    void RestartGame();
    void GoToHome();
    void RewardVideo();
    void ChangeGameControls(int num);
    void ChangeSoundVolume();
    void ChangeMusicVolume();

    // Crash logic and cut-scene.
    void EnableCrashScreenAnimation();
    void DisableCrashScreenAnimation();
    void LevelFailed();
    void UpdatePlayerLifePanel(int number);
    void RevivePlayerAndLevel();
    void InitiateLevelAfterCutScene();
    void DisableCinematics();

    // Timed steps.
    void CheckLoadingScreen();
    void BikeLifeGoneAnimation();
    void DisableCrashLifeImage();
    void DisablePlayerBike();
    void EnablePlayerBike();
    void DisableHighScoreObject();
    void StartTheGamePlay();
    void SetupGameplaySound();

    // Where the bike's crash reset puts it back (its own x, this z) and the stretch of that
    // lane kept free of traffic there: cars behind it (they would run into a bike getting going
    // again; further back they leave the view and go within a second), cars beside it and just
    // ahead. A car counts in the lane it is in and in the lane it is changing to.
    static constexpr float kRespawnZ = 0.8f;
    static constexpr float kRespawnClearBehind = 50.0f;  // m
    static constexpr float kRespawnClearAhead = 25.0f;   // m
    static constexpr float kRespawnClearAcross = 2.4f;   // m between car and respawn centre lines
    // Takes the traffic off the respawn stretch of the lane at `at`; returns the cars removed.
    static int ClearRespawnLane(const Vector3& at);

    // One score tick of a fixed step of `dt` seconds.
    void CountScore(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool LoadingOverlayUp() const;
    void ShowCutScene();
    void PlaceSelectedBike();
    void SeatSelectedRider();
    // Points the rider's crash logic at this controller.
    void InstallRiderCalls();
    void ShowRewardAdState();
    void ShowAllLives();
    static int BuildIndex();
};

}  // namespace nr
