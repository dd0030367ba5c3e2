/*
 * Runs an endless ride from the intro to the fail screen and, after a rewarded ad, back onto the
 * road. Awake places the bike and rider and installs the calls through which the rider reports
 * crashes; OnEnable starts the intro, and DisableCinematics hands over to the ride, where
 * FixedUpdate counts the score. Crash reports drive the crash panel, the life icons and
 * LevelFailed, after which Update waits for the reward. Many steps are delayed calls by method
 * name, and the crash, pause and revive steps share the global time scale.
 */
#include "highway/InfiniteModeGameController.h"

#include <cmath>
#include <string>

#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikeGUIInfiniteMode.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PlayerPrefsManager.h"
#include "core/PrefKeys.h"
#include "core/SceneIndex.h"
#include "highway/HighwayAutopilot.h"
#include "highway/TrafficCarMovement.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Debug.h"
#include "platform/object/RunFlags.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "services/PPMAdCaller.h"

namespace nr {

InfiniteModeGameController* InfiniteModeGameController::Instance = nullptr;

NR_STATIC_RESET(InfiniteModeGameControllerInstance, { InfiniteModeGameController::Instance = nullptr; });

namespace {
// Accepts null, so optional scene references can be passed without a check.
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
BikeControlInfiniteMode* BikeOf(GameObject* player) {
    return player ? player->GetComponent<BikeControlInfiniteMode>() : nullptr;
}
}  // namespace

void InfiniteModeGameController::Reflect(TypeBuilder<InfiniteModeGameController>& t) {
    t.Field("CutSceneObject", &InfiniteModeGameController::CutSceneObject);
    t.Field("PauseMenu", &InfiniteModeGameController::PauseMenu);
    t.Field("LevelFailedMenu", &InfiniteModeGameController::LevelFailedMenu);
    t.Field("GameplayMenu", &InfiniteModeGameController::GameplayMenu);
    t.Field("BikeCamera", &InfiniteModeGameController::BikeCamera);
    t.Field("GameCanvas", &InfiniteModeGameController::GameCanvas);
    t.Field("Player", &InfiniteModeGameController::Player);
    t.Field("GameLevel", &InfiniteModeGameController::GameLevel);
    t.Field("CutSceneSkipButton", &InfiniteModeGameController::CutSceneSkipButton);
    t.Field("RewardAdButton", &InfiniteModeGameController::RewardAdButton);
    t.Field("RewardAdLabel", &InfiniteModeGameController::RewardAdLabel);
    t.Field("ReviveUsedNote", &InfiniteModeGameController::ReviveUsedNote);
    t.Field("CrashPanel", &InfiniteModeGameController::CrashPanel);
    t.Field("HighScoreObject", &InfiniteModeGameController::HighScoreObject);
    t.Field("OverTakeObject", &InfiniteModeGameController::OverTakeObject);
    t.Field("HighScorePanelText", &InfiniteModeGameController::HighScorePanelText);
    t.Field("HighScoreText", &InfiniteModeGameController::HighScoreText);
    t.Field("PreviousScoreText", &InfiniteModeGameController::PreviousScoreText);
    t.Field("gear", &InfiniteModeGameController::gear);
    t.Field("speed", &InfiniteModeGameController::speed);
    t.Field("needle", &InfiniteModeGameController::needle);
    t.Field("bar", &InfiniteModeGameController::bar);
    t.Field("BikeCam", &InfiniteModeGameController::BikeCam);
    t.Field("LevelFailedBG", &InfiniteModeGameController::LevelFailedBG);
    t.Field("LevelFailedRightPanel", &InfiniteModeGameController::LevelFailedRightPanel);
    t.Field("BikeLifeAnimator", &InfiniteModeGameController::BikeLifeAnimator);
    t.Field("PlayerLives", &InfiniteModeGameController::PlayerLives);
    t.Field("MainGameAudioSource", &InfiniteModeGameController::MainGameAudioSource);
    t.Field("LevelFailedSound", &InfiniteModeGameController::LevelFailedSound);
    t.Field("AllGamePlayMusicSources", &InfiniteModeGameController::AllGamePlayMusicSources);
    t.Field("Sound_Slider", &InfiniteModeGameController::Sound_Slider);
    t.Field("Music_Slider", &InfiniteModeGameController::Music_Slider);
    t.Field("BikeTemplates", &InfiniteModeGameController::BikeTemplates);
    t.Field("PlayerStart", &InfiniteModeGameController::PlayerStart);
    t.Field("RiderTemplates", &InfiniteModeGameController::RiderTemplates);
    t.Field("RiderRestTime", &InfiniteModeGameController::RiderRestTime);
    t.Field("LevelHasFailed", &InfiniteModeGameController::LevelHasFailed);
    t.Field("CrashLifeNumber", &InfiniteModeGameController::CrashLifeNumber);
    t.Field("GameIsLoaded", &InfiniteModeGameController::GameIsLoaded);
    t.Field("HighscoreCount", &InfiniteModeGameController::HighscoreCount);
    t.Field("PreviousHighScore", &InfiniteModeGameController::PreviousHighScore);
    t.Field("DelayInHighScoreCount", &InfiniteModeGameController::DelayInHighScoreCount);
    t.Field("SoundInput", &InfiniteModeGameController::SoundInput);
    t.Field("MusicInput", &InfiniteModeGameController::MusicInput);
    t.Field("ReviveRequested", &InfiniteModeGameController::ReviveRequested);
    // The delayed calls below name their methods with the same strings as this list, so a renamed
    // method has to be changed in both places.
    t.Method("PauseGame", &InfiniteModeGameController::PauseGame);
    t.Method("ResumeGame", &InfiniteModeGameController::ResumeGame);
    t.Method("RestartGame", &InfiniteModeGameController::RestartGame);
    t.Method("GoToHome", &InfiniteModeGameController::GoToHome);
    t.Method("RewardVideo", &InfiniteModeGameController::RewardVideo);
    t.Method("ChangeGameControls", &InfiniteModeGameController::ChangeGameControls);
    t.Method("ChangeSoundVolume", &InfiniteModeGameController::ChangeSoundVolume);
    t.Method("ChangeMusicVolume", &InfiniteModeGameController::ChangeMusicVolume);
    t.Method("EnableCrashScreenAnimation", &InfiniteModeGameController::EnableCrashScreenAnimation);
    t.Method("DisableCrashScreenAnimation", &InfiniteModeGameController::DisableCrashScreenAnimation);
    t.Method("LevelFailed", &InfiniteModeGameController::LevelFailed);
    t.Method("UpdatePlayerLifePanel", &InfiniteModeGameController::UpdatePlayerLifePanel);
    t.Method("RevivePlayerAndLevel", &InfiniteModeGameController::RevivePlayerAndLevel);
    t.Method("InitiateLevelAfterCutScene", &InfiniteModeGameController::InitiateLevelAfterCutScene);
    t.Method("DisableCinematics", &InfiniteModeGameController::DisableCinematics);
    t.Method("CheckLoadingScreen", &InfiniteModeGameController::CheckLoadingScreen);
    t.Method("BikeLifeGoneAnimation", &InfiniteModeGameController::BikeLifeGoneAnimation);
    t.Method("DisableCrashLifeImage", &InfiniteModeGameController::DisableCrashLifeImage);
    t.Method("DisablePlayerBike", &InfiniteModeGameController::DisablePlayerBike);
    t.Method("EnablePlayerBike", &InfiniteModeGameController::EnablePlayerBike);
    t.Method("DisableHighScoreObject", &InfiniteModeGameController::DisableHighScoreObject);
}

int InfiniteModeGameController::BuildIndex() { return World::Current()->scenes().activeSceneIndex(); }

// The order counts: the bike has to be in place before StartTheGamePlay, which searches it for the
// GUI that receives the gauges. The skip button is shown only when an earlier visit has stored
// that the cut-scene was seen.
void InfiniteModeGameController::Awake() {
    BikeSceneHud::Awake();
    Instance = this;
    PlaceSelectedBike();
    InstallRiderCalls();
    StartTheGamePlay();
    Show(CutSceneSkipButton, PlayerPrefsManager::GetSkipInfiniteModeCutScene());
}

void InfiniteModeGameController::OnDestroy() {
    // Another controller may have taken over `Instance` by now. Only the one that still holds it
    // clears the pointer and the rider's calls, so an old controller does not unhook its
    // successor.
    if (Instance == this) {
        Instance = nullptr;
        BikerAnimationInfiniteMode::calls = {};
    }
    BikeSceneHud::OnDestroy();
}

// Fills the static table through which the rider component reaches this controller. The lambdas
// capture nothing and go through `Instance`, so they hold no pointer to a particular controller.
void InfiniteModeGameController::InstallRiderCalls() {
    InfiniteModeCalls& c = BikerAnimationInfiniteMode::calls;
    // The calls find the controller each time, so a call after it is gone does nothing.
    c.EnableCrashScreenAnimation = [] {
        if (Instance) Instance->EnableCrashScreenAnimation();
    };
    c.DisableCrashScreenAnimation = [] {
        if (Instance) Instance->DisableCrashScreenAnimation();
    };
    c.LevelFailed = [] {
        if (Instance) Instance->LevelFailed();
    };
    c.SetCrashLifeNumber = [](int n) {
        if (Instance) Instance->UpdatePlayerLifePanel(n);
    };
    // Without a controller the run counts as not failed.
    c.GetLevelHasFailed = [] { return Instance && Instance->LevelHasFailed; };
    c.SetLevelHasFailed = [](bool v) {
        if (Instance) Instance->LevelHasFailed = v;
    };
}

// Only stores the number. The icon that belongs to it is picked later, when BikeLifeGoneAnimation
// and DisableCrashLifeImage read it.
void InfiniteModeGameController::UpdatePlayerLifePanel(int number) { CrashLifeNumber = number; }

void InfiniteModeGameController::PlaceSelectedBike() {
    // A Player already set is kept, and without templates there is nothing to place.
    if (Player || BikeTemplates.empty()) return;
    int n = PlayerPrefsManager::GetSelectedVehicle();
    // The choice comes from stored preferences and may not fit this scene's list: with 3
    // templates, a stored 5 falls back to bike 0 instead of reading past the end.
    if (n < 0 || n >= static_cast<int>(BikeTemplates.size())) {
        Debug::LogWarning("InfiniteModeGameController: no highway bike " + std::to_string(n) + ", riding bike 0");
        n = 0;
    }
    // Without a start point the bike appears at the controller's own position and rotation.
    Transform* at = PlayerStart ? PlayerStart->transform() : transform();
    Player = gameObject()->world()->Instantiate(BikeTemplates[static_cast<size_t>(n)], at->position(), at->rotation());
    if (!Player) return;
    if (BikeControlInfiniteMode* b = BikeOf(Player)) b->InfModeGameController = this;
    if (RunFlags::autopilot && !Player->GetComponent<HighwayAutopilot>()) Player->AddComponent<HighwayAutopilot>();
    if (BikeCameraInifiniteMode* cam = BikeCam) cam->target = Player;
    // The bike stays hidden until the ride begins; the rider is seated while it is, so the
    // career rider component it comes with never wakes.
    Player->SetActive(false);
    SeatSelectedRider();
    // Without a cut-scene object there is no intro to wait for, so the bike is shown right away.
    if (!CutSceneObject) Player->SetActive(true);
}

// Puts the chosen rider on the bike's MainBody and replaces its career component with the endless
// one. It does nothing if the bike has no seat, there are no rider templates, or a rider is
// already on the bike. An unfit stored choice falls back to rider 0. The bike must still be hidden
// when this runs.
void InfiniteModeGameController::SeatSelectedRider() {
    BikeControlInfiniteMode* b = BikeOf(Player);
    GameObject* seat = b ? b->bikeSetting.MainBody.get() : nullptr;
    if (!seat || RiderTemplates.empty() || Player->GetComponentInChildren<BikeAnimation>(true)) return;
    int n = PlayerPrefsManager::GetSelectedCharacter();
    if (n < 0 || n >= static_cast<int>(RiderTemplates.size())) n = 0;
    Transform* at = seat->transform();
    GameObject* rider =
        gameObject()->world()->Instantiate(RiderTemplates[static_cast<size_t>(n)], at->position(), at->rotation(), at);
    if (!rider) return;
    rider->name = "Rider";
    auto* endless = rider->AddComponent<BikerAnimationInfiniteMode>();
    for (BikeAnimation* career : rider->GetComponents<BikeAnimation>()) {
        // The endless component is a BikeAnimation too and can turn up in this search. Without the
        // test it would be copied onto itself and then destroyed.
        if (career == endless) continue;
        endless->ikActive = career->ikActive;
        endless->RestTime = career->RestTime;
        endless->player = career->player;
        // Comes after the copies above, since they read from the component being removed.
        Object::Destroy(career);
    }
    if (!endless->player) endless->player = rider;
    // A value above 0 overrides the rest time taken from the template; 0 keeps the template's.
    if (RiderRestTime > 0.0f) endless->RestTime = RiderRestTime;
    b->bikeSetting.bikerMan = rider;
}

// Called from Awake and again from DisableCinematics, so anything added here must bear running
// twice in one ride. A bike without the GUI component only misses out on the gauges.
void InfiniteModeGameController::StartTheGamePlay() {
    if (BikeGUIInfiniteMode* gui = Player ? Player->GetComponentInChildren<BikeGUIInfiniteMode>(true) : nullptr) {
        gui->GearText = gear;
        gui->speedText = speed;
        gui->tachometerNeedle = needle;
        gui->barShiftGUI = bar;
    }
    CustomAnalytics::IMStartLevel(BuildIndex());
    SetupGameplaySound();
}

bool InfiniteModeGameController::LoadingOverlayUp() const {
    LoadingPanelShowHide* overlay = LoadingPanelShowHide::instance;
    return overlay && overlay->IsShowing();
}

void InfiniteModeGameController::ShowCutScene() {
    Show(CutSceneObject, true);
    // Records that the cut-scene has been started; CheckLoadingScreen and OnEnable use it to avoid
    // starting it a second time.
    GameIsLoaded = true;
}

// Starts the cut-scene at once if nothing covers the screen; under a loading overlay it leaves
// that to CheckLoadingScreen, first asked after 0.5 s. The rest resets the ride: the score to beat
// is read, the count goes to zero and the revive becomes available.
void InfiniteModeGameController::OnEnable() {
    if (LoadingOverlayUp() || GameIsLoaded) Invoke("CheckLoadingScreen", 0.5f);
    else ShowCutScene();
    PreviousHighScore = PlayerPrefsManager::GetInfiniteModeHighScore();
    if (Text* t = PreviousScoreText) t->text = std::to_string(PreviousHighScore);
    HighscoreCount = 0;
    // LevelFailed offers a revive only while this is 0, and Update takes a 1 as the reward earned.
    // Clearing it gives the new ride its one offer.
    PrefStore::Instance().SetInt(PrefKeys::RewardWacthed, 0);
    ReviveRequested = false;
}

// Asks again every 0.2 s while the overlay is up. Once it is gone, the cut-scene starts if it has
// not been shown yet; otherwise the polling just ends.
void InfiniteModeGameController::CheckLoadingScreen() {
    if (LoadingOverlayUp() || GameIsLoaded) {
        // Already shown once: the cut-scene is not started again.
        if (GameIsLoaded && !LoadingOverlayUp()) return;
        Invoke("CheckLoadingScreen", 0.2f);
        return;
    }
    ShowCutScene();
}

void InfiniteModeGameController::InitiateLevelAfterCutScene() { Invoke("DisableCinematics", 2.0f); }

// The hand-over from intro to ride, reached directly by the skip button or 2 s after the
// cut-scene's own end. The bike hidden by PlaceSelectedBike becomes visible here.
void InfiniteModeGameController::DisableCinematics() {
    Show(CutSceneObject, false);
    Show(Player, true);
    Show(GameCanvas, true);
    Show(BikeCamera, true);
    Show(GameLevel, true);
    StartTheGamePlay();
}

// Fixed steps tie the score to game time and not to the frame rate.
void InfiniteModeGameController::FixedUpdate() { CountScore(Time::fixedDeltaTime); }

// Adds a point each time the wait has passed 0.3 s, provided the bike is faster than 5 and the run
// has not failed. The call that finds the wait over resets it without adding its own `dt`; with
// steps of 0.02 s that makes about three points a second. A slow bike also resets the wait, so no
// points pile up while it stands.
void InfiniteModeGameController::CountScore(float dt) {
    if (DelayInHighScoreCount > 0.3f) {
        BikeControlInfiniteMode* b = BikeOf(Player);
        // Not once the run has failed: the score is stored then, and the hidden bike keeps the
        // speed it had.
        if (b && b->speed > 5.0f && !LevelHasFailed) ++HighscoreCount;
        DelayInHighScoreCount = 0.0f;
    } else {
        DelayInHighScoreCount += dt;
    }
    if (Text* t = HighScoreText) t->text = std::to_string(HighscoreCount);
    // With no earlier score there is no record to beat, so the record sign stays hidden for the
    // whole ride.
    if (PreviousHighScore == 0) {
        Show(HighScoreObject, false);
    } else if (PreviousHighScore < HighscoreCount) {
        Show(HighScoreObject, true);
        Invoke("DisableHighScoreObject", 6.0f);
    }
}

void InfiniteModeGameController::DisableHighScoreObject() { Show(HighScoreObject, false); }

// The HUD gives way to the crash panel and the game slows to 0.3 of its speed;
// DisableCrashScreenAnimation reverses all three steps.
void InfiniteModeGameController::EnableCrashScreenAnimation() {
    Show(CrashPanel, true);
    Show(GameplayMenu, false);
    Time::timeScale = 0.3f;
}

void InfiniteModeGameController::DisableCrashScreenAnimation() {
    // The rider's recovery puts the bike back on the road right after this call, where the
    // wreck came to rest but in the lane at kRespawnZ: traffic kept driving through the crash
    // and may stand there, or be just about to arrive from behind.
    if (Player) {
        Vector3 p = Player->transform()->position();
        ClearRespawnLane({p.x, p.y, kRespawnZ});
    }
    Show(CrashPanel, false);
    Show(GameplayMenu, true);
    Time::timeScale = 1.0f;
    // The icon of the lost life plays its animation 1 s after the HUD is back and is hidden 0.8 s
    // after that.
    Invoke("BikeLifeGoneAnimation", 1.0f);
}

// Destroys the cars within a stretch of road around `at` that are in its lane, or on their way
// into or across it, and returns how many were removed.
int InfiniteModeGameController::ClearRespawnLane(const Vector3& at) {
    int removed = 0;
    for (TrafficCarMovement* car : TrafficCarMovement::Live()) {
        Vector3 p = car->transform()->position();
        float ahead = at.x - p.x;  // the road runs along -X
        // `ahead` is negative for a car behind the point: with the point at X -100, a car at -130
        // is 30 m ahead and a car at -90 is at -10, so 10 m behind.
        if (ahead < -kRespawnClearBehind || ahead > kRespawnClearAhead) continue;
        bool inLane = std::fabs(p.z - at.z) < kRespawnClearAcross;
        // A change running, or due within a second, heads for laneChangePoints[RandomIndex].
        bool changing = car->ChangingLane || car->LaneChangeTime > TrafficCarMovement::kCruiseTime - 1.0f;
        // The index is checked at both ends before it is used. A car without a valid target is
        // judged only by where it is now.
        if (!inLane && changing && car->RandomIndex >= 0 &&
            static_cast<size_t>(car->RandomIndex) < car->laneChangePoints.size()) {
            float target = car->laneChangePoints[static_cast<size_t>(car->RandomIndex)];
            // Heading across the respawn point's lane (or into it).
            inLane = (p.z - at.z) * (target - at.z) <= 0.0f || std::fabs(target - at.z) < kRespawnClearAcross;
        }
        if (!inLane) continue;
        Object::Destroy(car->gameObject());
        ++removed;
    }
    return removed;
}

void InfiniteModeGameController::BikeLifeGoneAnimation() {
    // Crash 1 belongs to icon 0. For crash number 0 the subtraction wraps round to a huge index,
    // which the test for at least 1 keeps from being used.
    size_t i = static_cast<size_t>(CrashLifeNumber - 1);
    if (CrashLifeNumber >= 1 && i < BikeLifeAnimator.size())
        if (GameObject* icon = BikeLifeAnimator[i])
            for (TweenComponent* tw : icon->GetComponents<TweenComponent>()) tw->Restart();
    Invoke("DisableCrashLifeImage", 0.8f);
}

// Reads the crash number afresh when the delay is over, by the same rule as BikeLifeGoneAnimation:
// the first crash hides the first icon, and a number beyond the list hides nothing.
void InfiniteModeGameController::DisableCrashLifeImage() {
    size_t i = static_cast<size_t>(CrashLifeNumber - 1);
    if (CrashLifeNumber >= 1 && i < PlayerLives.size()) Show(PlayerLives[i], false);
}

// Stores the score and swaps the HUD for the fail screen with its revive offer. It does not set
// LevelHasFailed: that arrives through the rider's SetLevelHasFailed call, and Update watches for
// the reward only while it is true.
void InfiniteModeGameController::LevelFailed() {
    PlayerPrefsManager::SetInfiniteModeHighScore(HighscoreCount);
    if (Text* t = HighScorePanelText) t->text = std::to_string(HighscoreCount);
    Show(GameplayMenu, false);
    Show(LevelFailedMenu, true);
    if (TweenComponent* tw = LevelFailedBG) tw->Restart();
    if (TweenComponent* tw = LevelFailedRightPanel) tw->Restart();
    // A ride gets one revive. Once the reward flag is set, the note takes the button's place on
    // later failures.
    bool offer = PrefStore::Instance().GetInt(PrefKeys::RewardWacthed, 0) == 0;
    Show(RewardAdButton, offer);
    Show(ReviveUsedNote, !offer);
    ReviveRequested = false;
    // Has to follow the lines that show the button, because it returns early while the button is
    // hidden.
    ShowRewardAdState();
    if (AudioSource* a = MainGameAudioSource; a && LevelFailedSound) a->PlayOneShot(LevelFailedSound);
    // The bike stays visible for another 0.6 s behind the fail screen before it is hidden.
    Invoke("DisablePlayerBike", 0.6f);
    CustomAnalytics::IMEndLevel(false, BuildIndex());
}

namespace {
// The rider thrown off the bike is no longer below it: hiding the bike must hide the rider too,
// or its crash probes (still at the hidden bike's last speed) would go on reporting crashes and
// putting the game back into slow motion after the player has left the fail screen.
GameObject* ThrownRider(GameObject* player) {
    BikerAnimationInfiniteMode* r = BikerAnimationInfiniteMode::Instance;
    if (!r || !player) return nullptr;
    // A rider still seated has the bike as its root and is hidden along with it, so null is
    // returned. Only a rider with a different root needs separate handling.
    Transform* root = r->transform()->root();
    return root == player->transform() ? nullptr : root->gameObject();
}
}  // namespace

// Takes the bike and a thrown rider out of the scene without destroying them, so that
// EnablePlayerBike can bring the same objects back. The forward limit of 0 holds until then.
void InfiniteModeGameController::DisablePlayerBike() {
    if (BikeControlInfiniteMode* b = BikeOf(Player)) b->bikeSetting.LimitForwardSpeed = 0.0f;
    Show(ThrownRider(Player), false);
    Show(Player, false);
}

// Reverses DisablePlayerBike. Clearing LevelHasFailed lets the score count again and stops Update
// from watching for a reward.
void InfiniteModeGameController::EnablePlayerBike() {
    LevelHasFailed = false;
    Show(Player, true);
    Show(ThrownRider(Player), true);
    // The limit from before the failure is not kept, so this sets 220 whichever bike is ridden.
    if (BikeControlInfiniteMode* b = BikeOf(Player)) b->bikeSetting.LimitForwardSpeed = 220.0f;
}

// Only asks for the ad; the revive itself happens in Update once the reward has been stored.
void InfiniteModeGameController::RewardVideo() {
    PPMAdCaller::SetAdCall(AdType::Reward, AdLocation::RevivePlayerReward, true);
    // Update needs this as well as the stored flag. The flag still reads 1 after a revive and
    // would, on its own, revive the rider again at the next failure without a press.
    ReviveRequested = true;
}

const char* InfiniteModeGameController::RewardAdCaption(RewardedAdStatus status) {
    switch (status) {
        case RewardedAdStatus::Ready:
        case RewardedAdStatus::Showing:
            return "REVIVE (AD)";
        case RewardedAdStatus::Loading:
            return "LOADING AD...";
        case RewardedAdStatus::NotAvailable:
            return "AD NOT READY";
        case RewardedAdStatus::Offline:
            return "NO CONNECTION";
        case RewardedAdStatus::NoService:
            return "NO ADS HERE";
    }
    // Reached only by a value outside the listed ones. With no default in the switch, a compiler
    // that checks enum switches can point out a status that has no caption.
    return "REVIVE (AD)";
}

void InfiniteModeGameController::Update() {
    // The rest matters only on the fail screen, where the ad's status can change from one frame to
    // the next.
    if (!LevelHasFailed) return;
    // The reward is reported once the ad has closed: the ride goes on from there.
    if (ReviveRequested && PrefStore::Instance().GetInt(PrefKeys::RewardWacthed, 0) == 1) {
        RevivePlayerAndLevel();
        return;
    }
    ShowRewardAdState();
}

void InfiniteModeGameController::ShowRewardAdState() {
    GameObject* button = RewardAdButton;
    if (!button || !button->activeInHierarchy()) return;
    RewardedAdStatus status = PPMAdCaller::rewardedAdStatus;
    if (Text* t = RewardAdLabel) t->text = RewardAdCaption(status);
    // A press can do something only with an ad to show, or to ask for a new one.
    bool usable = status == RewardedAdStatus::Ready || status == RewardedAdStatus::NotAvailable;
    // While an ad loads or shows, or when there is no connection or service, the button stays
    // visible with its caption but cannot be pressed.
    if (Button* b = button->GetComponent<Button>()) b->interactable = usable;
}

void InfiniteModeGameController::ShowAllLives() {
    // Both delayed calls could still be waiting from the last crash and would take away an icon
    // that has just been restored.
    CancelInvoke("BikeLifeGoneAnimation");
    CancelInvoke("DisableCrashLifeImage");
    CrashLifeNumber = 0;
    for (const Ref<GameObject>& life : PlayerLives)
        if (GameObject* icon = life) {
            // The animation of a lost life may have left the icon at another scale, so it is set
            // back before the icon is shown.
            icon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            icon->SetActive(true);
        }
}

// Resumes the failed run with its score kept. The rider's crash count is cleared first, then the
// screens are swapped, the bike is shown, and only then is the rider put back on the road.
void InfiniteModeGameController::RevivePlayerAndLevel() {
    ReviveRequested = false;
    auto* rider = Player ? Player->GetComponentInChildren<BikerAnimationInfiniteMode>(true) : nullptr;
    // A thrown rider is no longer below the bike, so the search in Player can miss it; the static
    // instance finds it.
    if (!rider) rider = BikerAnimationInfiniteMode::Instance;
    if (rider) rider->CrashCount = 0;
    Time::timeScale = 1.0f;
    Show(GameplayMenu, true);
    Show(LevelFailedMenu, false);
    // Comes before the recovery, so that RecoverNow works on visible objects and a run no longer
    // marked as failed.
    EnablePlayerBike();
    // Back on the bike in a lane cleared of traffic, without waiting out the crash's rest: the
    // recovery also takes the crash panel down.
    if (rider) rider->RecoverNow();
    // Repeated here so that the panel is down and time runs normally even if no rider was found
    // and no recovery ran.
    Show(CrashPanel, false);
    Time::timeScale = 1.0f;
    // Three more crashes are allowed: the life icons say so.
    ShowAllLives();
    // The player's own sound level, as after a pause.
    AudioListener::volume = PlayerPrefsManager::GetGameSound();
    PPMAdCaller::ShowHideBanner(false);
    PPMAdCaller::ShowHideMrectBanner(false);
}

void InfiniteModeGameController::PauseGame() {
    PPMAdCaller::ShowHideMrectBanner(true);
    PPMAdCaller::ShowHideBanner(true);
    Show(GameplayMenu, false);
    Show(PauseMenu, true);
    // Mutes the listener and leaves the stored level alone, so ResumeGame can read the player's
    // setting back.
    AudioListener::volume = 0.0f;
    Time::timeScale = 0.0f;
}

// Mirrors PauseGame step by step; anything added there needs its counterpart here.
void InfiniteModeGameController::ResumeGame() {
    Time::timeScale = 1.0f;
    Show(GameplayMenu, true);
    Show(PauseMenu, false);
    AudioListener::volume = PlayerPrefsManager::GetGameSound();
    PPMAdCaller::ShowHideBanner(false);
    PPMAdCaller::ShowHideMrectBanner(false);
}

void InfiniteModeGameController::RestartGame() {
    // The menu may be left from a pause, where the scale is 0. It is global, so without this the
    // loading and the next scene could stand still.
    Time::timeScale = 1.0f;
    PPMAdCaller::ShowHideMrectBanner(false);
    PPMAdCaller::SetAdCall(AdType::Interstitial, AdLocation::LevelClear, true);
    LoadingPanelShowHide::Instance()->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 4.0f,
                                                           SceneIndex::INFINITEMODEINDEX, true);
}

void InfiniteModeGameController::GoToHome() {
    // Needed for the same reason as in RestartGame: leaving from the pause menu must not carry a
    // stopped clock into the next scene.
    Time::timeScale = 1.0f;
    PPMAdCaller::ShowHideMrectBanner(false);
    LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance();
    overlay->RunThisOneTime = true;
    overlay->ShowPanelSceneChange(SceneIndex::MENUSCENELOADTEXT, 2.0f, SceneIndex::MAINMENUSCENEINDEX, false);
}

// Accepts 2 for touch and 3 for tilt. Any other number is logged and changes nothing, neither the
// stored choice nor the bike. A choice of 3 is stored, switches the bike to tilt, shows that set
// of controls and gives the camera a `smooth` of 2.0.
void InfiniteModeGameController::ChangeGameControls(int num) {
    if (num != 2 && num != 3) {
        Debug::LogWarning("InfiniteModeGameController.ChangeGameControls: unknown control choice " +
                          std::to_string(num));
        return;
    }
    PlayerPrefsManager::SetSelectedControls(num);
    if (BikeControlInfiniteMode* b = BikeOf(Player))
        b->controlMode = num == 2 ? InfiniteControlMode::touch : InfiniteControlMode::tilt;
    ShowControls(num);
    if (BikeCameraInifiniteMode* cam = BikeCam) cam->smooth = num == 2 ? 0.25f : 2.0f;
}

// Brings the stored levels into the scene: sound goes to the listener, music to each listed
// source. The sliders are set without notifying, since a notification could run the change
// handlers and store again what was just read.
void InfiniteModeGameController::SetupGameplaySound() {
    float sound = PlayerPrefsManager::GetGameSound();
    float music = PlayerPrefsManager::GetGameMusic();
    AudioListener::volume = sound;
    if (Slider* s = Sound_Slider) s->SetValueWithoutNotify(sound);
    for (const Ref<AudioSource>& m : AllGamePlayMusicSources)
        if (AudioSource* a = m) a->volume = music;
    if (Slider* s = Music_Slider) s->SetValueWithoutNotify(music);
}

// Takes the level from the slider itself, applies it at once and stores it, which is also where
// ResumeGame and RevivePlayerAndLevel get it from.
void InfiniteModeGameController::ChangeSoundVolume() {
    if (!Sound_Slider) return;
    SoundInput = Sound_Slider->value;
    AudioListener::volume = SoundInput;
    PlayerPrefsManager::SetGameSound(SoundInput);
}

// Works on the listed sources and not on the listener, so the sound level stays as it is. A new
// music source has to be in AllGamePlayMusicSources to follow this slider.
void InfiniteModeGameController::ChangeMusicVolume() {
    if (!Music_Slider) return;
    MusicInput = Music_Slider->value;
    for (const Ref<AudioSource>& m : AllGamePlayMusicSources)
        if (AudioSource* a = m) a->volume = MusicInput;
    PlayerPrefsManager::SetGameMusic(MusicInput);
}

}  // namespace nr
