#pragma once
#include <string>
#include <vector>

#include "menu/MainMenuState.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace nr {

// The main menu: its panel state machine, the option handlers its buttons call with a fixed
// code each, the launch of a mode through the loading overlay, click sound and music, the
// first-visit profile panel and the free cash paid for by a rewarded ad.
class MainMenuScript : public Component {
    NR_COMPONENT(MainMenuScript, Component);

public:
    static Ref<MainMenuScript> Instance;
    // A free-cash rewarded ad is outstanding; kept across scene changes within one run.
    static bool isFreeCash;

    MainMenuState currentState = MainMenuState::PlayScreen;
    MainMenuState previousState = MainMenuState::PlayScreen;

    Ref<GameObject> playScreenCanvas, settingsScreenCanvas, ModeSelectionCanvas, levelScreenCanvas,
        vehicleSelectionCanvas, BikerCharacterPanel, PlayerProfilePanel, MultiplayerScreen;
    Ref<GameObject> CareerModeLevels, FunModeLevels;
    Ref<GameObject> adCashCanvas, exitPanel, LowCashPanel, displayMessageText;
    Ref<GameObject> noInternetConnection, rewardFailedCanvas, rewardUnavailibleCanvas;
    Ref<GameObject> MultiplayerBackButton, CharacterSelectionBackButton;
    Ref<GameObject> musicOn, musicOff;
    // Sound toggle icons: they show the stored sound flag.
    Ref<GameObject> soundOn, soundOff;

    AudioClipRef click, bgMusic;
    Ref<AudioSource> clickSource, musicSource;

    std::vector<Ref<GameObject>> vehicles;  // one display model per bike
    std::vector<std::string> vehicleNames;
    Ref<Text> vehicleNameText;
    std::vector<MaterialPtr> mats;  // one paint material per bike
    MaterialPtr tempMat;            // the material of the bike shown
    std::vector<Color> BikeColors;  // the paint wheel's colours
    int vehicleCounter = 0;

    Ref<GameObject> RotatingCam;      // the garage's orbit camera
    Ref<GameObject> VirtualCamBrain;  // the camera rig of the rider picker

    int selectedLevel = 0;
    bool FromMainToGarage = false;
    bool FromMainToCharacterPanel = false;
    bool VehicleSelected = false;

    Ref<InputField> PlayerNameInputField;
    int PPNumber = 0;

    void ChangeState(MainMenuState state);

    void playScreenOptions(int option);
    void MainMenuScreenOptions(int option);
    void settingsScreenOptions(int option);
    void modeSelectionScreenOptions(int option);
    void levelScreenOption(int option);
    void CharacterSelectionOptions(int option);
    void carSelectionOptions(int option);
    void MultiplayerScreenOptions(int option);
    void CashScreenScreenOption(int option);

    void selectLevel(int clickedLevel);
    void ActivateModeLevels();
    void updateVehicle(int veh);
    void SkinChange(int _color);
    void buttonClick();
    void SetupMusic(bool val);
    void PurchaseCash(int cash);
    void FreeCash();
    void GrantReward();
    void OffInternetStatus();
    bool InternetStatus();
    void RateUs();
    void SelectProfilePicture(int picturenumber);
    void SavePlayerProfile();
    void PlayerProfileCheckAfterLoading();
    void NetworkBackButton();
    void BuyMessageDestroy();
    void MainMenuAds();
    void CallMenuAd() {}
    void RandomImageAnimation() {}
    void SetupSound(float) {}

    // Scene wiring of the panels the menu itself only hides.
    void OpenExitPanel();
    void CloseExitPanel();
    void CloseLowCashPanel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Launch rows: career or race after the garage or rider picker, fun mode, endless highway.
    void LaunchCareerOrRace();
    void LaunchFunMode();
    void LaunchHighway();
    void OpenLink(const std::string& linkName, const std::string& suffix = "");
    void ShowSoundIcons(bool on);
    void HideVehicles();
};

}  // namespace nr
