/*
 * Drives the main menu as a state machine: a button passes an option number to its screen's
 * handler, which calls ChangeState to swap the panels. Two flags remember whether the garage or
 * the rider picker was opened from the title, and so decide where back and confirm lead. The
 * rider, bike and level are saved as they are confirmed, before the loading overlay is asked for a
 * gameplay scene. Start brings the menu in line with the stored settings, and Update polls for a
 * finished rewarded ad and pays the free cash once per request.
 */
#include "menu/MainMenuScript.h"

#include <algorithm>

#include "bike/BikePaintJob.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PlayerPrefsManager.h"
#include "core/SceneIndex.h"
#include "menu/BikerCharactersSelection.h"
#include "menu/MenuHelpers.h"
#include "menu/VehicleSelection.h"
#include "platform/device/Device.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/store/PrefStore.h"
#include "services/PPMAdCaller.h"

namespace nr {

namespace {
// Cash paid for one watched free-cash ad.
constexpr int kFreeCashReward = 3000;
// Store key the ad layer writes 1 (or 2) into when a rewarded ad paid out.
constexpr const char* kRewardWatchedKey = "RewardWacthed";

// The paint's candy highlight: the same hue and saturation at full brightness.
Color FullValue(const Color& c) {
    // Dividing by the largest channel lifts it to 1 and keeps the ratios: (0.5, 0.25, 0) becomes
    // (1, 0.5, 0).
    float v = std::max({c.r, c.g, c.b});
    // Black has no hue to keep and would divide by zero, so it gets a white highlight with its own
    // alpha.
    if (v <= 0.0f) return Color(1, 1, 1, c.a);
    return Color(c.r / v, c.g / v, c.b / v, c.a);
}
// Applies one column of a ChangeState row; a character other than '1' or '0' leaves the object
// alone.
void Set(const Ref<GameObject>& go, char mode) {
    if (mode == '1') SetActive(go, true);
    else if (mode == '0') SetActive(go, false);
}
}  // namespace

Ref<MainMenuScript> MainMenuScript::Instance;
// Marks a free-cash request that has not been paid yet. FreeCash raises it and GrantReward lowers
// it; as a static it is not cleared by OnDestroy.
bool MainMenuScript::isFreeCash = false;

NR_STATIC_RESET(MainMenuScript, {
    MainMenuScript::Instance.reset();
    MainMenuScript::isFreeCash = false;
});

void MainMenuScript::Reflect(TypeBuilder<MainMenuScript>& t) {
    // The numbers skip 6, so the states cannot be treated as an unbroken range.
    EnumNames<MainMenuState>::Set({{"PlayScreen", 0},
                                   {"SettingsScreen", 1},
                                   {"ModeSelectionScreen", 2},
                                   {"LevelSelectionScreen", 3},
                                   {"VehicleSelectionScreen", 4},
                                   {"LoadingScreen", 5},
                                   {"ProfilePanel", 7},
                                   {"CharacterSelectionScreen", 8},
                                   {"MultiplayerScreen", 9}});
    t.Field("currentState", &MainMenuScript::currentState);
    t.Field("previousState", &MainMenuScript::previousState);
    t.Field("playScreenCanvas", &MainMenuScript::playScreenCanvas);
    t.Field("settingsScreenCanvas", &MainMenuScript::settingsScreenCanvas);
    t.Field("ModeSelectionCanvas", &MainMenuScript::ModeSelectionCanvas);
    t.Field("levelScreenCanvas", &MainMenuScript::levelScreenCanvas);
    t.Field("vehicleSelectionCanvas", &MainMenuScript::vehicleSelectionCanvas);
    t.Field("BikerCharacterPanel", &MainMenuScript::BikerCharacterPanel);
    t.Field("PlayerProfilePanel", &MainMenuScript::PlayerProfilePanel);
    t.Field("MultiplayerScreen", &MainMenuScript::MultiplayerScreen);
    t.Field("CareerModeLevels", &MainMenuScript::CareerModeLevels);
    t.Field("FunModeLevels", &MainMenuScript::FunModeLevels);
    t.Field("adCashCanvas", &MainMenuScript::adCashCanvas);
    t.Field("exitPanel", &MainMenuScript::exitPanel);
    t.Field("LowCashPanel", &MainMenuScript::LowCashPanel);
    t.Field("displayMessageText", &MainMenuScript::displayMessageText);
    t.Field("noInternetConnection", &MainMenuScript::noInternetConnection);
    t.Field("rewardFailedCanvas", &MainMenuScript::rewardFailedCanvas);
    t.Field("rewardUnavailibleCanvas", &MainMenuScript::rewardUnavailibleCanvas);
    t.Field("MultiplayerBackButton", &MainMenuScript::MultiplayerBackButton);
    t.Field("CharacterSelectionBackButton", &MainMenuScript::CharacterSelectionBackButton);
    t.Field("musicOn", &MainMenuScript::musicOn);
    t.Field("musicOff", &MainMenuScript::musicOff);
    t.Field("soundOn", &MainMenuScript::soundOn);
    t.Field("soundOff", &MainMenuScript::soundOff);
    t.Field("click", &MainMenuScript::click);
    t.Field("bgMusic", &MainMenuScript::bgMusic);
    t.Field("clickSource", &MainMenuScript::clickSource);
    t.Field("musicSource", &MainMenuScript::musicSource);
    t.Field("vehicles", &MainMenuScript::vehicles);
    t.Field("vehicleNames", &MainMenuScript::vehicleNames);
    t.Field("vehicleNameText", &MainMenuScript::vehicleNameText);
    t.Field("mats", &MainMenuScript::mats);
    t.Field("tempMat", &MainMenuScript::tempMat);
    t.Field("BikeColors", &MainMenuScript::BikeColors);
    t.Field("vehicleCounter", &MainMenuScript::vehicleCounter);
    t.Field("RotatingCam", &MainMenuScript::RotatingCam);
    t.Field("VirtualCamBrain", &MainMenuScript::VirtualCamBrain);
    t.Field("selectedLevel", &MainMenuScript::selectedLevel);
    t.Field("FromMainToGarage", &MainMenuScript::FromMainToGarage);
    t.Field("FromMainToCharacterPanel", &MainMenuScript::FromMainToCharacterPanel);
    t.Field("VehicleSelected", &MainMenuScript::VehicleSelected);
    t.Field("PlayerNameInputField", &MainMenuScript::PlayerNameInputField);
    t.Field("PPNumber", &MainMenuScript::PPNumber);

    t.Method("playScreenOptions", &MainMenuScript::playScreenOptions);
    t.Method("MainMenuScreenOptions", &MainMenuScript::MainMenuScreenOptions);
    t.Method("settingsScreenOptions", &MainMenuScript::settingsScreenOptions);
    t.Method("modeSelectionScreenOptions", &MainMenuScript::modeSelectionScreenOptions);
    t.Method("levelScreenOption", &MainMenuScript::levelScreenOption);
    t.Method("CharacterSelectionOptions", &MainMenuScript::CharacterSelectionOptions);
    t.Method("carSelectionOptions", &MainMenuScript::carSelectionOptions);
    t.Method("MultiplayerScreenOptions", &MainMenuScript::MultiplayerScreenOptions);
    t.Method("CashScreenScreenOption", &MainMenuScript::CashScreenScreenOption);
    t.Method("selectLevel", &MainMenuScript::selectLevel);
    t.Method("ActivateModeLevels", &MainMenuScript::ActivateModeLevels);
    t.Method("updateVehicle", &MainMenuScript::updateVehicle);
    t.Method("SkinChange", &MainMenuScript::SkinChange);
    t.Method("buttonClick", &MainMenuScript::buttonClick);
    t.Method("SetupMusic", &MainMenuScript::SetupMusic);
    t.Method("PurchaseCash", &MainMenuScript::PurchaseCash);
    t.Method("FreeCash", &MainMenuScript::FreeCash);
    t.Method("GrantReward", &MainMenuScript::GrantReward);
    t.Method("OffInternetStatus", &MainMenuScript::OffInternetStatus);
    t.Method("RateUs", &MainMenuScript::RateUs);
    t.Method("SelectProfilePicture", &MainMenuScript::SelectProfilePicture);
    t.Method("SavePlayerProfile", &MainMenuScript::SavePlayerProfile);
    t.Method("PlayerProfileCheckAfterLoading", &MainMenuScript::PlayerProfileCheckAfterLoading);
    t.Method("NetworkBackButton", &MainMenuScript::NetworkBackButton);
    t.Method("BuyMessageDestroy", &MainMenuScript::BuyMessageDestroy);
    t.Method("MainMenuAds", &MainMenuScript::MainMenuAds);
    t.Method("CallMenuAd", &MainMenuScript::CallMenuAd);
    t.Method("RandomImageAnimation", &MainMenuScript::RandomImageAnimation);
    t.Method("SetupSound", &MainMenuScript::SetupSound);
    t.Method("OpenExitPanel", &MainMenuScript::OpenExitPanel);
    t.Method("CloseExitPanel", &MainMenuScript::CloseExitPanel);
    t.Method("CloseLowCashPanel", &MainMenuScript::CloseLowCashPanel);
}

void MainMenuScript::Awake() {
    Instance = this;
    // Comes before Start, which already reads the selected bike and the sound and music settings.
    PlayerPrefsManager::FirstCheck();
    // The overlay runs the profile check once it has hidden after bringing the menu in.
    LoadingPanelShowHide::playerProfileCheckAfterLoading = [] {
        // The callback captures nothing and goes through Instance, so a call that arrives after
        // the menu is gone does nothing.
        if (IsAlive(Instance)) Instance->PlayerProfileCheckAfterLoading();
    };
}

void MainMenuScript::OnDestroy() {
    // A menu that is no longer the registered one must not take away its successor's reference or
    // callback.
    if (Instance.get() == this) {
        Instance.reset();
        LoadingPanelShowHide::playerProfileCheckAfterLoading = nullptr;
    }
}

void MainMenuScript::Start() {
    Time::timeScale = 1.0f;  // a gameplay scene may have left the game paused
    vehicleCounter = 0;
    if (musicSource) musicSource->clip = bgMusic;
    Invoke("MainMenuAds", 2.0f);
    PPMAdCaller::ShowHideMrectBanner(false);
    // Mode 1 is opened here when the store does not have it open yet, so it is there on a first
    // run too.
    if (!PlayerPrefsManager::GetModeUnlock(1)) PlayerPrefsManager::SetModeUnlock(1);
    // Each garage bike brings its own paint material unless the scene lists them.
    if (mats.empty())
        for (auto& v : vehicles) {
            BikePaintJob* job = v ? v->GetComponent<BikePaintJob>() : nullptr;
            // A bike without a paint job still adds a null entry; skipping it would shift the
            // later materials onto the wrong bikes.
            mats.push_back(job ? job->paint() : nullptr);
        }
    // Sets the name text and the current paint material for the saved bike, so SkinChange has
    // something to work on from the start.
    updateVehicle(PlayerPrefsManager::GetSelectedVehicle());
    vehicleCounter = PlayerPrefsManager::GetSelectedVehicle();
    // The stored settings decide what the menu plays and shows as it opens.
    SetupMusic(PlayerPrefsManager::GetMusic());
    ShowSoundIcons(PlayerPrefsManager::GetSound());
}

// A payout can be reported in two ways, by the stored key or by the ad caller's completion flag.
// Both end in GrantReward, which pays for the first and ignores the second, even if they arrive in
// the same frame.
void MainMenuScript::Update() {
    PrefStore& store = PrefStore::Instance();
    if (store.GetInt(kRewardWatchedKey, 0) == 1) {
        // The key is reset before the grant, so the next frame does not see the same payout again.
        store.SetInt(kRewardWatchedKey, 0);
        GrantReward();
    }
    // The location check leaves rewards asked for elsewhere in the game, along with their
    // completion flag, untouched.
    if (PPMAdCaller::GetAdCompleteCall(AdType::Reward) && PPMAdCaller::lastAdLocation == AdLocation::MenuReward) {
        GrantReward();
        PPMAdCaller::SetAdCompleteCall(AdType::Reward, false);
    }
}

// The one place where the menu's state changes. It remembers the state being left, then looks up a
// row that says what to do with each of the eight panels.
void MainMenuScript::ChangeState(MainMenuState state) {
    previousState = currentState;
    currentState = state;
    // One row per state: play, settings, mode, level, vehicle, rider, profile, race entry
    // ('1' shown, '0' hidden, '-' left as it is).
    const char* row = nullptr;
    switch (state) {
        case MainMenuState::PlayScreen:
            row = "100000-0";
            break;
        case MainMenuState::SettingsScreen:
            row = "010000-0";
            break;
        case MainMenuState::ModeSelectionScreen:
            row = "001000-0";
            break;
        case MainMenuState::LevelSelectionScreen:
            row = "000100-0";
            break;
        case MainMenuState::VehicleSelectionScreen:
            row = "000010-0";
            break;
        case MainMenuState::LoadingScreen:
            row = "000000-0";
            break;
        // This row and the race entry's are the two that set the profile column; the other states
        // leave that panel as it is.
        case MainMenuState::ProfilePanel:
            row = "00000010";
            break;
        case MainMenuState::CharacterSelectionScreen:
            row = "000001-0";
            break;
        case MainMenuState::MultiplayerScreen:
            row = "00000001";
            break;
    }
    // A value outside the listed states is logged and leaves the panels as they were.
    if (!row) {
        Debug::Log("Error in GameStateUpdate Method!!!");
        return;
    }
    // The order must match the columns of the rows. For the garage's "000010-0", index 4 shows
    // vehicleSelectionCanvas, index 6 is skipped and the other six are hidden.
    const Ref<GameObject>* panels[] = {&playScreenCanvas,   &settingsScreenCanvas,   &ModeSelectionCanvas,
                                       &levelScreenCanvas,  &vehicleSelectionCanvas, &BikerCharacterPanel,
                                       &PlayerProfilePanel, &MultiplayerScreen};
    for (int i = 0; i < 8; ++i) Set(*panels[i], row[i]);
}

// Handles the title screen's buttons by number: quit, mode selection, settings and the outside
// links. The links are looked up by name in the project settings, so no address is written here.
void MainMenuScript::playScreenOptions(int option) {
    buttonClick();
    switch (option) {
        case 0:
            Device::Quit();
            break;
        case 1:
            ChangeState(MainMenuState::ModeSelectionScreen);
            break;
        case 2:
            ChangeState(MainMenuState::SettingsScreen);
            break;
        case 3:
            OpenLink("makerStorePage");
            break;
        case 4:
            OpenLink("socialShare");
            break;
        case 5:
            OpenLink("socialPage");
            break;
        case 6:
        case 7:
            Device::OpenURL("");
            break;
        case 8:
            // The suffix is joined to the end of the configured link, so that link must already
            // have a query part for the '&' to extend. RateUs opens the same link without it.
            OpenLink("gameStorePage", "&hl=en");
            break;
        default:
            Debug::Log("Invalid argument in Play Screen Dialogue");
            break;
    }
}

// The title's shortcuts into the garage and the rider picker. Both set a flag, because those two
// screens are also steps on the way from a level to a race, where back and confirm lead elsewhere.
void MainMenuScript::MainMenuScreenOptions(int option) {
    buttonClick();
    switch (option) {
        case 0:
            Device::Quit();
            break;
        case 1:
            ChangeState(MainMenuState::ModeSelectionScreen);
            break;
        case 2:
            ChangeState(MainMenuState::VehicleSelectionScreen);
            // The garage uses the rotating camera and the rider picker the virtual ones, so the
            // two objects are switched as a pair, one on and the other off.
            SetActive(RotatingCam, true);
            SetActive(VirtualCamBrain, false);
            // Rider models and their cameras are not part of the panel rows, so changing state
            // does not hide them.
            if (auto* riders = BikerCharactersSelection::Instance.get()) riders->SwitchCharacterPanelCameras();
            if (auto* garage = VehicleSelection::Instance.get()) garage->UpdateBikeMenuOnActivation();
            // From here back returns to the title, and confirming a bike goes on to mode selection
            // instead of loading a scene.
            FromMainToGarage = true;
            // The title screen's garage goes back through the title screen's back button.
            SetActive(MultiplayerBackButton, false);
            SetActive(CharacterSelectionBackButton, true);
            break;
        case 4:
            ChangeState(MainMenuState::CharacterSelectionScreen);
            if (auto* riders = BikerCharactersSelection::Instance.get()) riders->UpdateBikeCharacter();
            // Makes the picker's back button return to the title rather than to the level list.
            FromMainToCharacterPanel = true;
            SetActive(RotatingCam, false);
            SetActive(VirtualCamBrain, true);
            break;
        default:
            Debug::Log("default selected");
            break;
    }
}

void MainMenuScript::settingsScreenOptions(int option) {
    switch (option) {
        case 0:
            ChangeState(MainMenuState::PlayScreen);
            break;
        case 1:
            // Flips the stored value first and then reads it back, so the icons show what the
            // store holds.
            PlayerPrefsManager::SetSound(!PlayerPrefsManager::GetSound());
            ShowSoundIcons(PlayerPrefsManager::GetSound());
            break;
        case 2:
            PlayerPrefsManager::SetMusic(!PlayerPrefsManager::GetMusic());
            // Music takes effect at once, while the sound setting is looked up again at each
            // button click.
            SetupMusic(PlayerPrefsManager::GetMusic());
            break;
        default:
            break;
    }
}

void MainMenuScript::modeSelectionScreenOptions(int option) {
    buttonClick();
    switch (option) {
        case 0:
            ChangeState(MainMenuState::PlayScreen);
            break;
        case 1:
            ChangeState(MainMenuState::LevelSelectionScreen);
            // Which list appears depends on the mode number in the store; this handler reads it
            // and does not set it.
            ActivateModeLevels();
            break;
        case 2:
            // The highway needs no level, so this goes straight to loading and skips the rider and
            // bike screens.
            LaunchHighway();
            break;
        case 3:
            ChangeState(MainMenuState::MultiplayerScreen);
            break;
        default:
            Debug::Log("default selected");
            break;
    }
}

// Moves between the level list and its neighbours. Picking a level goes through selectLevel, which
// also saves the level and sets up the rider picker.
void MainMenuScript::levelScreenOption(int option) {
    buttonClick();
    switch (option) {
        case 0:
            ChangeState(MainMenuState::ModeSelectionScreen);
            break;
        case 1:
            ChangeState(MainMenuState::CharacterSelectionScreen);
            break;
        default:
            Debug::Log("Invalid entry in level screen options");
            break;
    }
}

void MainMenuScript::CharacterSelectionOptions(int option) {
    buttonClick();
    switch (option) {
        case 0:
            // The flag is used up by going back, so a later visit that comes from the level list
            // returns there.
            if (FromMainToCharacterPanel) {
                ChangeState(MainMenuState::PlayScreen);
                FromMainToCharacterPanel = false;
            } else {
                ChangeState(MainMenuState::LevelSelectionScreen);
                ActivateModeLevels();
            }
            break;
        case 1:
            // Set once a bike has been confirmed in the garage. A player who chose the bike first,
            // from the title, therefore goes from the rider straight to loading.
            if (VehicleSelected) {
                // The bike is already confirmed: the rider shown is the one the player rides.
                if (auto* riders = BikerCharactersSelection::Instance.get())
                    PlayerPrefsManager::SetSelectedCharacter(riders->position);
                LaunchCareerOrRace();
                break;
            }
            ChangeState(MainMenuState::VehicleSelectionScreen);
            SetActive(RotatingCam, true);
            SetActive(VirtualCamBrain, false);
            if (auto* riders = BikerCharactersSelection::Instance.get())
                PlayerPrefsManager::SetSelectedCharacter(riders->position);
            if (auto* garage = VehicleSelection::Instance.get()) garage->UpdateBikeMenuOnActivation();
            // This visit is part of starting a race: confirming a bike now launches, and back
            // returns to the rider picker.
            FromMainToGarage = false;
            SetActive(MultiplayerBackButton, false);
            SetActive(CharacterSelectionBackButton, true);
            break;
        default:
            Debug::Log("Invalid argument in Level Selection Screen Dialogue");
            break;
    }
}

// Handles the garage's buttons. Options 0 and 5 are two ways back, 1 confirms the bike, 2 and 3
// refresh the details after a change of bike, and 4 starts the stunt mode.
void MainMenuScript::carSelectionOptions(int option) {
    buttonClick();
    switch (option) {
        case 0:
            SetActive(RotatingCam, false);
            SetActive(VirtualCamBrain, true);
            // Opened from the title, the garage goes back there; otherwise it returns to the rider
            // picker, which must be redrawn because its models were hidden on the way in.
            if (FromMainToGarage) {
                ChangeState(MainMenuState::PlayScreen);
                FromMainToGarage = false;
            } else {
                ChangeState(MainMenuState::CharacterSelectionScreen);
                if (auto* riders = BikerCharactersSelection::Instance.get()) riders->UpdateBikeCharacter();
            }
            // The bike models stand outside the panels, so hiding the garage panel would leave the
            // last one in view.
            HideVehicles();
            break;
        case 1:
            // Saves the bike on show, before either branch can lead on to a scene.
            PlayerPrefsManager::SetSelectedVehicle(vehicleCounter);
            VehicleSelected = true;
            // Coming from the title no mode has been picked on this path, so the player is sent to
            // pick one. On the race path the choices are complete and loading starts.
            if (FromMainToGarage) {
                ChangeState(MainMenuState::ModeSelectionScreen);
                FromMainToGarage = false;
            } else {
                LaunchCareerOrRace();
            }
            break;
        case 2:
        // Both directions share this: it reads the name and material for vehicleCounter and does
        // not move the counter itself.
        case 3:
            updateVehicle(vehicleCounter);
            break;
        case 4:
            LaunchFunMode();
            break;
        // The way back to the race entry screen. It reverses the camera switch made by
        // MultiplayerScreenOptions and hides the bikes.
        case 5:
            SetActive(RotatingCam, false);
            SetActive(VirtualCamBrain, true);
            ChangeState(MainMenuState::MultiplayerScreen);
            HideVehicles();
            break;
        default:
            Debug::Log("Invalid argument in Level Selection Screen Dialogue");
            break;
    }
}

void MainMenuScript::MultiplayerScreenOptions(int option) {
    buttonClick();
    switch (option) {
        case 0:
            ChangeState(MainMenuState::PlayScreen);
            break;
        case 1:
            ChangeState(MainMenuState::VehicleSelectionScreen);
            SetActive(RotatingCam, true);
            SetActive(VirtualCamBrain, false);
            // The race entry has its own garage setup call, unlike the visits from the title and
            // the rider picker, which share UpdateBikeMenuOnActivation.
            if (auto* garage = VehicleSelection::Instance.get()) garage->UpdateBikeMenuForMultiplayerMode();
            if (auto* riders = BikerCharactersSelection::Instance.get()) riders->SwitchCharacterPanelCameras();
            FromMainToGarage = false;
            // The garage has two back buttons and shows one. Its entries from the title and from
            // the rider picker set this pair the other way round.
            SetActive(MultiplayerBackButton, true);
            SetActive(CharacterSelectionBackButton, false);
            break;
        default:
            Debug::Log("default selected");
            break;
    }
}

// Called by the cash header's buttons: CashHeaderController passes 2 for settings and 0 for back.
// There is no option 1.
void MainMenuScript::CashScreenScreenOption(int option) {
    buttonClick();
    switch (option) {
        case 0:
            ChangeState(MainMenuState::PlayScreen);
            break;
        case 2:
            ChangeState(MainMenuState::SettingsScreen);
            break;
        default:
            Debug::Log("Invalid entry in level screen options");
            break;
    }
}

// Takes the player from the level list to the rider picker: saves the level, swaps the cameras and
// shows the stored rider.
void MainMenuScript::selectLevel(int clickedLevel) {
    updateVehicle(vehicleCounter);
    buttonClick();
    selectedLevel = clickedLevel;
    PlayerPrefsManager::SetSelectedLevel(clickedLevel);
    ChangeState(MainMenuState::CharacterSelectionScreen);
    SetActive(RotatingCam, false);
    SetActive(VirtualCamBrain, true);
    if (auto* riders = BikerCharactersSelection::Instance.get()) riders->UpdateBikeCharacter();
    // A flag left over from a visit through the title would send the back button there instead of
    // to the level list.
    FromMainToCharacterPanel = false;
}

// Shows the level list of the stored mode, 1 for career and 2 for stunts. Another mode number
// leaves both lists as they are.
void MainMenuScript::ActivateModeLevels() {
    switch (PlayerPrefsManager::GetSelectedModeNumber()) {
        case 1:
            SetActive(CareerModeLevels, true);
            SetActive(FunModeLevels, false);
            break;
        case 2:
            SetActive(CareerModeLevels, false);
            SetActive(FunModeLevels, true);
            break;
        default:
            break;
    }
}

// Makes a bike the current one for its name and paint. The two lists are checked separately, so a
// short or empty one does not hold up the other.
void MainMenuScript::updateVehicle(int veh) {
    if (vehicleNameText && veh >= 0 && veh < static_cast<int>(vehicleNames.size()))
        vehicleNameText->text = vehicleNames[static_cast<size_t>(veh)];
    // SkinChange paints whatever material is held here, so this has to run when the bike changes.
    // An index outside the list keeps the previous material.
    if (veh >= 0 && veh < static_cast<int>(mats.size())) tempMat = mats[static_cast<size_t>(veh)];
}

void MainMenuScript::SkinChange(int _color) {
    // The bike may have no paint material and the colour number comes from a button, so both are
    // checked before indexing.
    if (!tempMat || _color < 0 || _color >= static_cast<int>(BikeColors.size())) return;
    Color c = BikeColors[static_cast<size_t>(_color)];
    tempMat->SetColor("_Color", c);
    // Both shader colours are set together; changing one alone would leave the highlight of the
    // old paint over the new.
    tempMat->SetColor("_CandyColor", FullValue(c));
}

void MainMenuScript::buttonClick() {
    // The sound switch silences the menu's own sounds too.
    if (clickSource && click && PlayerPrefsManager::GetSound()) clickSource->PlayOneShot(click);
}

// Applies a music setting without storing it; the callers pass in the saved value.
void MainMenuScript::SetupMusic(bool val) {
    SetActive(musicOn, val);
    SetActive(musicOff, !val);
    // The icons have already been switched by now, so they follow the setting even when there is
    // no music source.
    if (!musicSource) return;
    if (val) {
        if (!musicSource->clip) musicSource->clip = bgMusic;
        musicSource->loop = true;
        // Start and the settings screen both come through here; the check keeps a track that is
        // already playing from starting over.
        if (!musicSource->isPlaying()) musicSource->Play();
    } else {
        musicSource->Stop();
    }
}

void MainMenuScript::ShowSoundIcons(bool on) {
    SetActive(soundOn, on);
    SetActive(soundOff, !on);
}

// Adds the amount to the stored cash without any payment step of its own. The cash header notices
// the change by itself and rolls its counter.
void MainMenuScript::PurchaseCash(int cash) {
    PlayerPrefsManager::IncreaseCash(cash);
    Debug::Log("Unlocked cash= " + std::to_string(cash));
}

// Whatever the device reports other than NotReachable counts as online; no connection is tried.
bool MainMenuScript::InternetStatus() { return Device::internetReachability() != NetworkReachability::NotReachable; }

// Asks for a rewarded ad but pays nothing itself. The money comes later, when Update sees that the
// ad has finished and calls GrantReward.
void MainMenuScript::FreeCash() {
    buttonClick();
    if (!InternetStatus()) {
        Debug::Log("No Internet Coonnection");
        SetActive(noInternetConnection, true);
        // The notice takes itself down after two seconds, through the same method that hides the
        // two reward notices.
        Invoke("OffInternetStatus", 2.0f);
        return;
    }
    PPMAdCaller::SetAdCall(AdType::Reward, AdLocation::MenuReward, true);
    isFreeCash = true;
}

void MainMenuScript::GrantReward() {
    // Without an open request nothing is paid. This is what turns two reports of the same ad into
    // a single payout.
    if (!isFreeCash) return;
    PurchaseCash(kFreeCashReward);
    isFreeCash = false;
}

void MainMenuScript::OffInternetStatus() {
    SetActive(noInternetConnection, false);
    SetActive(rewardFailedCanvas, false);
    SetActive(rewardUnavailibleCanvas, false);
}

void MainMenuScript::RateUs() {
    buttonClick();
    OpenLink("gameStorePage");
}

// Finds an address by name in the project settings and adds the suffix. For a name that is not
// configured the suffix is dropped too, and an empty string is passed on.
void MainMenuScript::OpenLink(const std::string& linkName, const std::string& suffix) {
    const auto& links = ProjectSettings::Get().links;
    auto it = links.find(linkName);
    Device::OpenURL(it == links.end() ? std::string() : it->second + suffix);
}

void MainMenuScript::SelectProfilePicture(int picturenumber) {
    buttonClick();
    // Held in memory until SavePlayerProfile writes it, so leaving without saving keeps the stored
    // picture.
    PPNumber = picturenumber;
}

void MainMenuScript::SavePlayerProfile() {
    buttonClick();
    // A player who saves without typing a name keeps the one the header already shows; a blank
    // name would leave the header and the results screens with nothing to show.
    std::string typed = PlayerNameInputField ? PlayerNameInputField->text : std::string();
    const auto first = typed.find_first_not_of(" \t");
    // Trims spaces and tabs at both ends but keeps those inside: "  Red Fox " has first 2 and last
    // 8, so 7 characters remain. An entry that is all blanks gives npos, which must not reach
    // substr, as it would throw.
    typed = first == std::string::npos ? std::string() : typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    if (!typed.empty()) PlayerPrefsManager::SetPlayerName(typed);
    PlayerPrefsManager::SetProfilePictue(PPNumber);
    // In use, true means that the profile panel has been dealt with:
    // PlayerProfileCheckAfterLoading goes to the title when it is set.
    PlayerPrefsManager::SetShowProfilePanel(true);
    ChangeState(MainMenuState::PlayScreen);
}

// Decides what the player sees once the loading overlay has gone: the profile panel the first
// time, the title screen afterwards.
void MainMenuScript::PlayerProfileCheckAfterLoading() {
    if (PlayerPrefsManager::GetShowProfilePanel()) {
        // The title's row leaves the profile panel alone, so it has to be hidden here.
        SetActive(PlayerProfilePanel, false);
        SetActive(playScreenCanvas, true);
        ChangeState(MainMenuState::PlayScreen);
    } else {
        SetActive(PlayerProfilePanel, true);
        SetActive(playScreenCanvas, false);
        ChangeState(MainMenuState::ProfilePanel);
        // Set as soon as the panel is shown, not when it is saved, so it opens by itself just
        // once.
        PlayerPrefsManager::SetShowProfilePanel(true);
    }
}

void MainMenuScript::NetworkBackButton() {
    buttonClick();
    // This canvas has no column in the state rows, so ChangeState would leave it showing over the
    // garage.
    SetActive(adCashCanvas, false);
    ChangeState(MainMenuState::VehicleSelectionScreen);
}

void MainMenuScript::BuyMessageDestroy() { SetActive(displayMessageText, false); }

// Start schedules this for two seconds later, repeating the hide it has already done once.
void MainMenuScript::MainMenuAds() { PPMAdCaller::ShowHideMrectBanner(false); }

// The exit panel lies over the current screen: opening or closing it does not touch currentState,
// so the screen below is unchanged.
void MainMenuScript::OpenExitPanel() {
    buttonClick();
    SetActive(exitPanel, true);
}

void MainMenuScript::CloseExitPanel() {
    buttonClick();
    SetActive(exitPanel, false);
}

// Closes the panel that BikerCharactersSelection opens when the cash does not cover a rider's
// price.
void MainMenuScript::CloseLowCashPanel() {
    buttonClick();
    SetActive(LowCashPanel, false);
}

void MainMenuScript::HideVehicles() {
    for (auto& v : vehicles) SetActive(v, false);
}

// Loads the scene for the stored mode. The panels are hidden first, so that the menu is not seen
// behind the overlay.
void MainMenuScript::LaunchCareerOrRace() {
    ChangeState(MainMenuState::LoadingScreen);
    LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance();
    if (!overlay) return;
    // Mode 1 loads the career scene; whatever other number is stored leads to the multiplayer
    // scene.
    if (PlayerPrefsManager::GetSelectedModeNumber() == 1)
        overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 4.0f, SceneIndex::GAMEPLAYINDEX, false);
    else overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 5.0f, SceneIndex::MULTIPLAYERMODEINDEX, false);
}

// Goes to the stunt scene without choosing a course. FunModeSelection::startingLvlNum keeps its
// value, as LvlButton is what changes it.
void MainMenuScript::LaunchFunMode() {
    ChangeState(MainMenuState::LoadingScreen);
    if (LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance())
        overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 1.0f, SceneIndex::FUNMODEINDEX, false, true);
}

// Like the other launches, this does its scene change through the overlay; the menu does not load
// a scene directly.
void MainMenuScript::LaunchHighway() {
    ChangeState(MainMenuState::LoadingScreen);
    if (LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance())
        overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 1.0f, SceneIndex::INFINITEMODEINDEX, false);
}

}  // namespace nr
