/*
 * Gives each saved value a typed getter and setter over the shared PrefStore. Most calls go
 * through four small helpers that turn booleans into integers and supply the value for a missing
 * key; floats, strings and the named SetBool go to the store directly. FirstCheck fills an empty
 * store with the starting state, and several getters rely on it because their own fallback is zero
 * or false. Level selection depends on the selected mode, so the mode has to be stored before the
 * level.
 */
#include "core/PlayerPrefsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace nr {

namespace {

PrefStore& Store() { return PrefStore::Instance(); }

int ReadInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
void WriteInt(std::string_view key, int value) { Store().SetInt(key, value); }
// A missing key reads as 0 and therefore false, so unlocks and switches are off until something
// writes them.
bool ReadBool(std::string_view key) { return ReadInt(key) == 1; }
void WriteBool(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }

// Keeps a star count from going down: with 2 stored, a replay worth 1 writes nothing and one worth
// 3 replaces it. A missing key counts as 0, so a result of 0 stars is never written.
void SetBestStars(const std::string& key, int starCount) {
    if (starCount > ReadInt(key)) WriteInt(key, starCount);
}

}  // namespace

// Calls the store directly because WriteInt discards the result that this method returns to its
// caller.
bool PlayerPrefsManager::SetBool(const std::string& name, bool value) { return Store().SetInt(name, value ? 1 : 0); }

bool PlayerPrefsManager::GetBool(const std::string& name) { return ReadInt(name) == 1; }

bool PlayerPrefsManager::GetBool(const std::string& name, bool defaultValue) {
    // The default applies only when the key is missing; a stored 0 still gives false when
    // defaultValue is true.
    return ReadInt(name, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsManager::FirstCheck() {
    if (Store().HasKey(PrefKeys::HasFirstTimeKey)) return;
    // Clears what an interrupted first run left behind. Without it the cash below, which is added
    // and not set, would reach 10000 on the second attempt.
    Store().DeleteAll();
    WriteInt(PrefKeys::HidePrivacyPanelNow, 1);
    SetFirstLevelUnlocked();
    // Sets only the progress count of vehicle 0; the owned flag is a separate key that
    // SetUnlockedVehicle writes.
    SetVehicleProgress(0, 5);
    // The store was just emptied, so this adds to 0 and the player starts with exactly 5000.
    IncreaseCash(5000);
    WriteInt(PrefKeys::VehicleLevelStart, 1);
    // Sound and music have to be written here, since their getters read a missing key as off.
    SetSound(true);
    SetMusic(true);
    // GetSensitivity falls back to 0, so this is where the usable starting value comes from.
    SetSensitivity(0.03f);
    // Unlocks riders 0, 1 and 2, which covers rider 0, the one GetSelectedCharacter returns before
    // any choice is made.
    for (int rider = 0; rider < 3; ++rider) SetUnlockedCharacter(rider);
    // Written last, so that a run killed half-way is redone from an empty store at the next start
    // instead of leaving a marked store without its starting cash and riders.
    WriteInt(PrefKeys::HasFirstTimeKey, 1);
}

// Levels count from 0, and the first one of both the career and fun modes is opened.
void PlayerPrefsManager::SetFirstLevelUnlocked() {
    WriteBool(PrefKeys::CareerLevelUnlocked(0), true);
    WriteBool(PrefKeys::FunModeLevelUnlocked(0), true);
}

bool PlayerPrefsManager::GetLevelUnlocked(int number) { return ReadBool(PrefKeys::CareerLevelUnlocked(number)); }
void PlayerPrefsManager::SetLevelUnlock(int number) { WriteBool(PrefKeys::CareerLevelUnlocked(number), true); }

bool PlayerPrefsManager::GetFunModeLevelUnlocked(int number) {
    return ReadBool(PrefKeys::FunModeLevelUnlocked(number));
}
void PlayerPrefsManager::SetFunModeLevelUnlock(int number) { WriteBool(PrefKeys::FunModeLevelUnlocked(number), true); }

// FirstCheck writes no mode flag, so every mode reads as locked here until SetModeUnlock is called
// for it.
bool PlayerPrefsManager::GetModeUnlock(int modeNo) { return ReadBool(PrefKeys::ModeUnlocked(modeNo)); }
void PlayerPrefsManager::SetModeUnlock(int modeNo) { WriteBool(PrefKeys::ModeUnlocked(modeNo), true); }

// Falls back to mode 1, whose number is also the one in the career level keys.
int PlayerPrefsManager::GetSelectedModeNumber() { return ReadInt(PrefKeys::SelectedModeNumber, 1); }
void PlayerPrefsManager::SetSelectedModeNumber(int num) { WriteInt(PrefKeys::SelectedModeNumber, num); }

// Each mode remembers its own level. With mode 1 selected this reads "Mode_1_SelectedLevel"; after
// a switch to mode 2 it reads "Mode_2_SelectedLevel", and the mode 1 choice is kept.
int PlayerPrefsManager::GetSelectedLevel() { return ReadInt(PrefKeys::ModeSelectedLevel(GetSelectedModeNumber())); }
void PlayerPrefsManager::SetSelectedLevel(int number) {
    // The key is built from the mode stored at this moment, so call SetSelectedModeNumber first or
    // the level lands under the previous mode.
    WriteInt(PrefKeys::ModeSelectedLevel(GetSelectedModeNumber()), number);
}
// Reads the level of a given mode without changing the selected mode.
int PlayerPrefsManager::GetSelectedLevelForModeProgess(int ModeNo) {
    return ReadInt(PrefKeys::ModeSelectedLevel(ModeNo));
}
// Fixed to mode 2, so it works whichever mode is selected and shares its key with GetSelectedLevel
// while mode 2 is active.
int PlayerPrefsManager::GetFunModeSelectedLevel() { return ReadInt(PrefKeys::ModeSelectedLevel(2)); }
void PlayerPrefsManager::SetFunModeSelectedLevel(int number) { WriteInt(PrefKeys::ModeSelectedLevel(2), number); }

int PlayerPrefsManager::GetLevelStars(int levelNum) { return ReadInt(PrefKeys::LevelStars(levelNum)); }
void PlayerPrefsManager::SetLevelStars(int levelNum, int starCount) {
    SetBestStars(PrefKeys::LevelStars(levelNum), starCount);
}
int PlayerPrefsManager::GetFunModeLevelStars(int levelNum) { return ReadInt(PrefKeys::FunModeLevelStars(levelNum)); }
void PlayerPrefsManager::SetFunModeLevelStars(int levelNum, int starCount) {
    SetBestStars(PrefKeys::FunModeLevelStars(levelNum), starCount);
}

// Reads as 1, not 0, until a total has been stored.
int PlayerPrefsManager::GetTotalLevelsCleared() { return ReadInt(PrefKeys::LevelsCleared, 1); }
void PlayerPrefsManager::SetTotalLevelsCleared(int number) { WriteInt(PrefKeys::LevelsCleared, number); }

int PlayerPrefsManager::GetCash() { return ReadInt(PrefKeys::Cash); }

void PlayerPrefsManager::IncreaseCash(int v) {
    // Summed in 64 bits and clamped: a 32-bit sum that wrapped would turn a rich player broke.
    int64_t sum = int64_t{GetCash()} + v;
    // For example, 2147483000 plus 1000 is 2147484000, which is stored as 2147483647. The clamp
    // also makes the narrowing cast below lossless.
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    WriteInt(PrefKeys::Cash, static_cast<int>(sum));
}

std::string PlayerPrefsManager::GetCashString() { return std::to_string(GetCash()); }

bool PlayerPrefsManager::GetUnlockedVehicle(int number) { return ReadBool(PrefKeys::Vehicle(number)); }
void PlayerPrefsManager::SetUnlockedVehicle(int number) { WriteBool(PrefKeys::Vehicle(number), true); }
int PlayerPrefsManager::GetVehicleProgress(int vehiNum) { return ReadInt(PrefKeys::VehicleProgress(vehiNum)); }
void PlayerPrefsManager::SetVehicleProgress(int vehiNum, int progress) {
    WriteInt(PrefKeys::VehicleProgress(vehiNum), progress);
}
bool PlayerPrefsManager::GetUnlockedCharacter(int number) { return ReadBool(PrefKeys::Character(number)); }
void PlayerPrefsManager::SetUnlockedCharacter(int number) { WriteBool(PrefKeys::Character(number), true); }

// The selection getters here fall back to index 0; the setters store the index without checking
// that the item is unlocked.
int PlayerPrefsManager::GetSelectedVehicle() { return ReadInt(PrefKeys::SelectedVehicle); }
void PlayerPrefsManager::SetSelectedVehicle(int counter) { WriteInt(PrefKeys::SelectedVehicle, counter); }
int PlayerPrefsManager::GetMultiplayerSelectedVehicle() { return ReadInt(PrefKeys::MultiplayerSelectedVehicle); }
void PlayerPrefsManager::SetMultiplayerSelectedVehicle(int counter) {
    WriteInt(PrefKeys::MultiplayerSelectedVehicle, counter);
}
int PlayerPrefsManager::GetSelectedCharacter() { return ReadInt(PrefKeys::SelectedCharacter); }
void PlayerPrefsManager::SetSelectedCharacter(int counter) { WriteInt(PrefKeys::SelectedCharacter, counter); }
int PlayerPrefsManager::GetCurrentBikeColor() { return ReadInt(PrefKeys::CurrentColorIndex); }
void PlayerPrefsManager::SetCurrentBikeColor(int colorNumber) { WriteInt(PrefKeys::CurrentColorIndex, colorNumber); }

// Control scheme 2 is in effect until the player picks one, as FirstCheck does not write this key.
int PlayerPrefsManager::GetSelectedControls() { return ReadInt(PrefKeys::ControlSelected, 2); }
void PlayerPrefsManager::SetSelectedControls(int num) { WriteInt(PrefKeys::ControlSelected, num); }
bool PlayerPrefsManager::GetReduceMotion() { return ReadInt(PrefKeys::ReduceMotion, 0) == 1; }
void PlayerPrefsManager::SetReduceMotion(bool on) { WriteInt(PrefKeys::ReduceMotion, on ? 1 : 0); }
float PlayerPrefsManager::GetSensitivity() { return Store().GetFloat(PrefKeys::Sensitivity, 0.0f); }
void PlayerPrefsManager::SetSensitivity(float amount) { Store().SetFloat(PrefKeys::Sensitivity, amount); }
// The on/off switches are stored apart from the volumes below, so turning sound off and on again
// leaves the volume untouched.
bool PlayerPrefsManager::GetSound() { return ReadBool(PrefKeys::Sound); }
void PlayerPrefsManager::SetSound(bool v) { WriteBool(PrefKeys::Sound, v); }
bool PlayerPrefsManager::GetMusic() { return ReadBool(PrefKeys::Music); }
void PlayerPrefsManager::SetMusic(bool v) { WriteBool(PrefKeys::Music, v); }
// Volumes default to full and are neither written by FirstCheck nor clamped here.
float PlayerPrefsManager::GetGameSound() { return Store().GetFloat(PrefKeys::GameSound, 1.0f); }
void PlayerPrefsManager::SetGameSound(float num) { Store().SetFloat(PrefKeys::GameSound, num); }
float PlayerPrefsManager::GetGameMusic() { return Store().GetFloat(PrefKeys::GameMusic, 1.0f); }
void PlayerPrefsManager::SetGameMusic(float num) { Store().SetFloat(PrefKeys::GameMusic, num); }

std::string PlayerPrefsManager::GetPlayerName() { return Store().GetString(PrefKeys::PlayersName, "VEX"); }
void PlayerPrefsManager::SetPlayerName(const std::string& name) { Store().SetString(PrefKeys::PlayersName, name); }
int PlayerPrefsManager::GetProfilePicture() { return ReadInt(PrefKeys::PlayerProfilePicture, 1); }
void PlayerPrefsManager::SetProfilePictue(int num) { WriteInt(PrefKeys::PlayerProfilePicture, num); }
bool PlayerPrefsManager::GetShowProfilePanel() { return ReadBool(PrefKeys::ShowProfilePanel); }
void PlayerPrefsManager::SetShowProfilePanel(bool shownow) { WriteBool(PrefKeys::ShowProfilePanel, shownow); }
bool PlayerPrefsManager::GetFunModeUnlockPrompt() { return ReadBool(PrefKeys::FunModeUnlockPromptShown); }
// Can only be set, never cleared, through this class; the flag goes away when FirstCheck empties
// the store.
void PlayerPrefsManager::SetFunModeUnlockPrompt() { WriteBool(PrefKeys::FunModeUnlockPromptShown, true); }

int PlayerPrefsManager::GetInfiniteModeHighScore() { return ReadInt(PrefKeys::InfiniteModeHighScore); }
// Stores the score as given, without the comparison that star counts get, so deciding whether it
// is a record is up to the caller.
void PlayerPrefsManager::SetInfiniteModeHighScore(int infhighscore) {
    WriteInt(PrefKeys::InfiniteModeHighScore, infhighscore);
}
bool PlayerPrefsManager::GetSkipInfiniteModeCutScene() { return ReadBool(PrefKeys::SkipInfiniteCutScene); }
void PlayerPrefsManager::SetSkipInfiniteModeCutScene(bool value) { WriteBool(PrefKeys::SkipInfiniteCutScene, value); }
int PlayerPrefsManager::GetMultiplayerOpponent() { return ReadInt(PrefKeys::MultiplayerOpponent); }
void PlayerPrefsManager::SetMultiplayerOpponent(int OpponentNumber) {
    WriteInt(PrefKeys::MultiplayerOpponent, OpponentNumber);
}
// Has its own key, independent of the selected mode, so choosing a multiplayer level does not
// disturb the career or fun-mode choice.
int PlayerPrefsManager::GetMultiplayerSelectedLevel() { return ReadInt(PrefKeys::MultiplayerSelectedLevel); }
void PlayerPrefsManager::SetMultiplayerSelectedLevel(int number) {
    WriteInt(PrefKeys::MultiplayerSelectedLevel, number);
}

}  // namespace nr
