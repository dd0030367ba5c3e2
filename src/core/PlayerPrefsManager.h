#pragma once
#include <string>

namespace nr {

// The game's save data: every persisted value is read and written here, straight through to
// PrefStore::Instance() with nothing cached. Booleans are stored as 1/0 and read as true only
// when the stored value is 1.
class PlayerPrefsManager {
public:
    // Stores 1 or 0; false when the store could not commit the write.
    static bool SetBool(const std::string& name, bool value);
    static bool GetBool(const std::string& name);
    static bool GetBool(const std::string& name, bool defaultValue);

    // First-run initialisation, run each time the menu is created; does nothing once the store
    // holds "HasFirstTimeKey".
    static void FirstCheck();

    static void SetFirstLevelUnlocked();
    static bool GetLevelUnlocked(int number);
    static void SetLevelUnlock(int number);
    static bool GetFunModeLevelUnlocked(int number);
    static void SetFunModeLevelUnlock(int number);
    static bool GetModeUnlock(int modeNo);
    static void SetModeUnlock(int modeNo);

    static int GetSelectedModeNumber();
    static void SetSelectedModeNumber(int num);
    // The level of the mode currently stored in "SelectedModeNumber".
    static int GetSelectedLevel();
    static void SetSelectedLevel(int number);
    static int GetSelectedLevelForModeProgess(int ModeNo);
    static int GetFunModeSelectedLevel();
    static void SetFunModeSelectedLevel(int number);

    static int GetLevelStars(int levelNum);
    // Keeps the best: writes only when `starCount` beats the stored count.
    static void SetLevelStars(int levelNum, int starCount);
    static int GetFunModeLevelStars(int levelNum);
    static void SetFunModeLevelStars(int levelNum, int starCount);
    static int GetTotalLevelsCleared();
    static void SetTotalLevelsCleared(int number);

    static int GetCash();
    // Adds `v` (negative spends); the sum saturates at the limits of a 32-bit int.
    static void IncreaseCash(int v);
    // Cash as plain decimal digits, a leading minus when negative.
    static std::string GetCashString();

    static bool GetUnlockedVehicle(int number);
    static void SetUnlockedVehicle(int number);
    static int GetVehicleProgress(int vehiNum);
    static void SetVehicleProgress(int vehiNum, int progress);
    static bool GetUnlockedCharacter(int number);
    static void SetUnlockedCharacter(int number);
    static int GetSelectedVehicle();
    static void SetSelectedVehicle(int counter);
    static int GetMultiplayerSelectedVehicle();
    static void SetMultiplayerSelectedVehicle(int counter);
    static int GetSelectedCharacter();
    static void SetSelectedCharacter(int counter);
    static int GetCurrentBikeColor();
    static void SetCurrentBikeColor(int colorNumber);

    static int GetSelectedControls();
    static void SetSelectedControls(int num);
    // Player setting: no camera shake and a calmer field of view while riding (default off).
    static bool GetReduceMotion();
    static void SetReduceMotion(bool on);
    static float GetSensitivity();
    static void SetSensitivity(float amount);
    static bool GetSound();
    static void SetSound(bool v);
    static bool GetMusic();
    static void SetMusic(bool v);
    // Volumes 0 to 1.
    static float GetGameSound();
    static void SetGameSound(float num);
    static float GetGameMusic();
    static void SetGameMusic(float num);

    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& name);
    static int GetProfilePicture();
    static void SetProfilePictue(int num);
    static bool GetShowProfilePanel();
    static void SetShowProfilePanel(bool shownow);
    static bool GetFunModeUnlockPrompt();
    static void SetFunModeUnlockPrompt();

    static int GetInfiniteModeHighScore();
    static void SetInfiniteModeHighScore(int infhighscore);
    static bool GetSkipInfiniteModeCutScene();
    static void SetSkipInfiniteModeCutScene(bool value);
    static int GetMultiplayerOpponent();
    static void SetMultiplayerOpponent(int OpponentNumber);
    static int GetMultiplayerSelectedLevel();
    static void SetMultiplayerSelectedLevel(int number);
};

}  // namespace nr
