#pragma once
#include <string>
#include <string_view>

// Every key of the save store, in one place so that no two subsystems collide. Keys with a
// number in them are built by the helpers below: the number in decimal, a leading minus when
// negative, no grouping and no padding.
namespace nr::PrefKeys {

// Keys read and written through PlayerPrefsManager.
inline constexpr const char* HasFirstTimeKey = "HasFirstTimeKey";
inline constexpr const char* HidePrivacyPanelNow = "HidePrivacyPanelNow";
inline constexpr const char* VehicleLevelStart = "Vehicle_LevelStart";
inline constexpr const char* SelectedModeNumber = "SelectedModeNumber";
inline constexpr const char* LevelsCleared = "LevelsCleared";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* SelectedVehicle = "SelectedVehicle";
inline constexpr const char* SelectedCharacter = "SelectedCharacter";
inline constexpr const char* CurrentColorIndex = "CurrentColorIndex";
inline constexpr const char* MultiplayerSelectedVehicle = "MultiplayerSelectedVehicle";
inline constexpr const char* ControlSelected = "ControlSelected";
inline constexpr const char* Sensitivity = "Sensitivity";
inline constexpr const char* ReduceMotion = "ReduceMotion";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* GameSound = "GameSound";
inline constexpr const char* GameMusic = "GameMusic";
inline constexpr const char* PlayersName = "PlayersName";
inline constexpr const char* PlayerProfilePicture = "PlayerProfilePicture";
inline constexpr const char* ShowProfilePanel = "ShowProfilePanel";
inline constexpr const char* FunModeUnlockPromptShown = "FunModeUnlockPromptShown";
inline constexpr const char* InfiniteModeHighScore = "InfiniteModeHighScore";
inline constexpr const char* SkipInfiniteCutScene = "SkipInfiniteCutScene";
inline constexpr const char* MultiplayerOpponent = "MultiplayerOpponent";
inline constexpr const char* MultiplayerSelectedLevel = "Multiplayer_SelectedLevel";

// Keys used directly by their owning subsystems.
inline constexpr const char* UnlockedFunModeLevels = "UnlockedFunModeLevels";
inline constexpr const char* personalizedAds = "personalizedAds";
inline constexpr const char* ShowPrivacyPanel = "ShowPrivacyPanel";
inline constexpr const char* LowEnd = "LowEnd";
inline constexpr const char* HighEnd = "HighEnd";
inline constexpr const char* PauseAdCallDB = "PauseAdCallDB";
inline constexpr const char* LvlCompleteAdCallDB = "LvlCompleteAdCallDB";
inline constexpr const char* LvlFailedAdCallDB = "LvlFailedAdCallDB";
inline constexpr const char* RewardAdCallDB = "RewardAdCallDB";
inline constexpr const char* BannerAdCallDBShow = "BannerAdCallDBShow";
inline constexpr const char* BannerAdCallDBHide = "BannerAdCallDBHide";
inline constexpr const char* SmartBannerAdCallDBShow = "SmartBannerAdCallDBShow";
inline constexpr const char* SmartBannerAdCallDBHide = "SmartBannerAdCallDBHide";
inline constexpr const char* MRECAdCallDBShow = "MRECAdCallDBShow";
inline constexpr const char* MRECAdCallDBHide = "MRECAdCallDBHide";
inline constexpr const char* BannerAdRegenerate = "BannerAdRegenerate";
inline constexpr const char* AdLocation = "AdLocation";
inline constexpr const char* RewardWacthed = "RewardWacthed";
inline constexpr const char* coins = "coins";
inline constexpr const char* PocketCash = "PocketCash";
inline constexpr const char* AdScreenShow = "AdScreenShow";
inline constexpr const char* PServicesDB = "PServicesDB";
inline constexpr const char* LowerDvc = "LowerDvc";
inline constexpr const char* Pservices = "Pservices";

// The eleven ad request flags the ad components poll once per frame.
inline constexpr const char* AdRequestFlags[] = {
    PauseAdCallDB,      LvlCompleteAdCallDB, LvlFailedAdCallDB,       RewardAdCallDB,
    BannerAdCallDBShow, BannerAdCallDBHide,  SmartBannerAdCallDBShow, SmartBannerAdCallDBHide,
    MRECAdCallDBShow,   MRECAdCallDBHide,    BannerAdRegenerate,
};

// Keys named by the save format that nothing reads or writes; kept so that no new key takes them.
inline constexpr const char* SelectedSMLevel = "SelectedSMLevel";
inline constexpr const char* ShowPermissionPanel = "ShowPermissionPanel";  // bool, read with default true
inline constexpr const char* Multiplayer = "Multiplayer";
inline constexpr const char* MultiplayerOpponentNumber = "MultiplayerOpponentNumber";
inline constexpr const char* FreeRoam = "FreeRoam";
inline constexpr const char* InfiniteDrive = "InfiniteDrive";
inline constexpr const char* Score = "Score";
inline constexpr const char* ShowThePrivacyPolicyPanel = "ShowThePrivacyPolicyPanel";

// `prefix` + decimal `n` + `suffix`, the form of every numbered key.
inline std::string Numbered(std::string_view prefix, int n, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(n);
    key += suffix;
    return key;
}

// "Mode_{0}_Unlocked"
inline std::string ModeUnlocked(int mode) { return Numbered("Mode_", mode, "_Unlocked"); }
// "Mode_1_Level_{0}_Unlocked": career level unlocked.
inline std::string CareerLevelUnlocked(int level) { return Numbered("Mode_1_Level_", level, "_Unlocked"); }
// "Mode_2_Level_{0}_Unlocked": fun-mode level unlocked.
inline std::string FunModeLevelUnlocked(int level) { return Numbered("Mode_2_Level_", level, "_Unlocked"); }
// "Mode_{0}_SelectedLevel"
inline std::string ModeSelectedLevel(int mode) { return Numbered("Mode_", mode, "_SelectedLevel"); }
// "Level_{0}_Stars": best stars of a career level.
inline std::string LevelStars(int level) { return Numbered("Level_", level, "_Stars"); }
// "FunMode_Level_{0}_Stars"
inline std::string FunModeLevelStars(int level) { return Numbered("FunMode_Level_", level, "_Stars"); }
// "Vehicle_{0}": bike owned.
inline std::string Vehicle(int bike) { return Numbered("Vehicle_", bike); }
// "Vehicle_" + n + "_Progress": collected parts of a bike.
inline std::string VehicleProgress(int bike) { return Numbered("Vehicle_", bike, "_Progress"); }
// "Character_{0}": rider owned.
inline std::string Character(int rider) { return Numbered("Character_", rider); }
// "AdCall_{0}": an ad was requested at the named placement.
inline std::string AdCall(std::string_view placement) { return "AdCall_" + std::string(placement); }
// "AdCompleteCall_{0}": the ad at the named placement completed.
inline std::string AdCompleteCall(std::string_view placement) { return "AdCompleteCall_" + std::string(placement); }
// Reserved: "Level_{0}_Completed", "Level_SM_{0}_Unlocked", "Level_SM_{0}_Completed".
inline std::string LevelCompleted(int level) { return Numbered("Level_", level, "_Completed"); }
inline std::string LevelSMUnlocked(int level) { return Numbered("Level_SM_", level, "_Unlocked"); }
inline std::string LevelSMCompleted(int level) { return Numbered("Level_SM_", level, "_Completed"); }

}  // namespace nr::PrefKeys
