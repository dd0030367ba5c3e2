/*
 * Keeps one mode button in step with the save store and plays its opening. The unlock flag picks
 * between lock and progress bar and decides whether the button can be pressed; the stored mode
 * decides the ring. Start does the full check and collapses the visuals, after which openClock_
 * carries the opening through Update until it ends.
 */
#include "menu/ModeButtonCheck.h"

#include <algorithm>

#include "core/PlayerPrefsManager.h"
#include "menu/MainMenuScript.h"
#include "menu/ShinyEffect.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace nr {

void ModeButtonCheck::Reflect(TypeBuilder<ModeButtonCheck>& t) {
    t.Field("ModeIndex", &ModeButtonCheck::ModeIndex);
    t.Field("ModeNumber", &ModeButtonCheck::ModeNumber);
    t.Field("TotalLevels", &ModeButtonCheck::TotalLevels);
    t.Field("ModeLock", &ModeButtonCheck::ModeLock);
    t.Field("ProgressBar", &ModeButtonCheck::ProgressBar);
    t.Field("ModeButton", &ModeButtonCheck::ModeButton);
    t.Field("SelectionRing", &ModeButtonCheck::SelectionRing);
    t.Field("ProgressBarFiller", &ModeButtonCheck::ProgressBarFiller);
    t.Field("ProgressPercentage", &ModeButtonCheck::ProgressPercentage);
    t.Field("UnlockForTestingPurpose", &ModeButtonCheck::UnlockForTestingPurpose);
    t.Field("ModeButtonParent", &ModeButtonCheck::ModeButtonParent);
    t.Field("shinyeffect", &ModeButtonCheck::shinyeffect);
    t.Field("openSeconds", &ModeButtonCheck::openSeconds);
    t.Method("SetModeNumber", &ModeButtonCheck::SetModeNumber);
    t.Method("CheckModeStatus", &ModeButtonCheck::CheckModeStatus);
    t.Method("CheckSelection", &ModeButtonCheck::CheckSelection);
    t.Method("SetLevelsProgress", &ModeButtonCheck::SetLevelsProgress);
    t.Method("ChangeModeButtonSize", &ModeButtonCheck::ChangeModeButtonSize);
}

void ModeButtonCheck::Start() {
    CheckModeStatus();
    ChangeModeButtonSize();
    if (auto* shine = GetComponentInChildren<ShinyEffect>(true)) shinyeffect = shine;
}

// Only the ring is rechecked on each enable, since the selected mode may have changed while the
// button was off; lock and progress wait for CheckModeStatus.
void ModeButtonCheck::OnEnable() { CheckSelection(); }

// The testing switch overrides the stored flag without writing to the store. Every reference is
// optional, so a button lacking a part just skips it.
void ModeButtonCheck::CheckModeStatus() {
    bool unlocked = UnlockForTestingPurpose || PlayerPrefsManager::GetModeUnlock(ModeIndex);
    if (ModeLock) ModeLock->SetActive(!unlocked);
    if (ProgressBar) ProgressBar->SetActive(unlocked);
    if (ModeButton) ModeButton->interactable = unlocked;
    if (shinyeffect) shinyeffect->enabled = unlocked;
    CheckSelection();
    SetLevelsProgress();
}

void ModeButtonCheck::CheckSelection() {
    if (SelectionRing) SelectionRing->SetActive(PlayerPrefsManager::GetSelectedModeNumber() == ModeNumber);
}

void ModeButtonCheck::SetLevelsProgress() {
    // TotalLevels is a float, so the division keeps its fraction: 5 of 20 gives 0.25, a
    // quarter-filled bar and "25%". The cast below drops decimals.
    float x = static_cast<float>(PlayerPrefsManager::GetSelectedLevelForModeProgess(ModeNumber)) / TotalLevels;
    if (ProgressBarFiller) ProgressBarFiller->fillAmount = x;
    if (ProgressPercentage) ProgressPercentage->text = std::to_string(static_cast<int>(x * 100.0f)) + "%";
}

void ModeButtonCheck::ChangeModeButtonSize() {
    // Collapsed vertically; the button's opening tween grows it back.
    if (ModeButtonParent) ModeButtonParent->SetLocalScale({1, 0, 1});
    // Zero or more means opening, so this starts the run in Update.
    openClock_ = 0.0f;
}

void ModeButtonCheck::Update() {
    if (openClock_ < 0.0f || !ModeButtonParent) return;
    // Unscaled time lets the button open even while the game's time scale is zero.
    openClock_ += Time::unscaledDeltaTime;
    float k = openSeconds > 0 ? std::min(1.0f, openClock_ / openSeconds) : 1.0f;
    // Ease out with a slight overshoot, settling at exactly 1.
    const float c = 1.70158f;
    float u = k - 1.0f;
    // u runs from -1 to 0, so y starts at 0, matching the collapsed scale; halfway, at u = -0.5,
    // it is already about 1.09 before it sinks back to 1.
    float y = 1.0f + (c + 1.0f) * u * u * u + c * u * u;
    ModeButtonParent->SetLocalScale({1, k >= 1.0f ? 1.0f : y, 1});
    if (k >= 1.0f) openClock_ = -1.0f;
}

void ModeButtonCheck::SetModeNumber() {
    // Stored before the menu and ring are updated, because CheckSelection reads the mode back from
    // the store.
    PlayerPrefsManager::SetSelectedModeNumber(ModeNumber);
    if (auto* menu = MainMenuScript::Instance.get()) menu->ActivateModeLevels();
    CheckSelection();
}

}  // namespace nr
