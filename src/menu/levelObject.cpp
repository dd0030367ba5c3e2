/*
 * Sets up one level button from the save store and passes its click to the main menu. Start hooks
 * the click and, by mode, reads whether the level is open; the resulting levelStatus is what
 * LevelSelect later checks. Separately, OnEnable restarts a fill animation that ChangeFillAmount
 * carries on by scheduling itself until the image is full.
 */
#include "menu/levelObject.h"

#include "career/StarCont.h"
#include "core/PlayerPrefsManager.h"
#include "menu/MainMenuScript.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace nr {

namespace {
// Fill added per wipe step; the step repeats until the fill passes 1.
constexpr float kFillStep = 0.02f;
constexpr float kFillStepDelay = 0.00001f;  // s: in practice the next frame
}  // namespace

void levelObject::Reflect(TypeBuilder<levelObject>& t) {
    EnumNames<LevelStatus>::Set({{"Locked", 0}, {"Unlocked", 1}, {"Selected", 2}});
    EnumNames<ModeOfLevel>::Set({{"Career", 0}, {"FunMode", 1}, {"Multiplayer", 2}});
    t.Field("levelStatus", &levelObject::levelStatus);
    t.Field("levelMode", &levelObject::levelMode);
    t.Field("mainMenuScript", &levelObject::mainMenuScript);
    t.Field("levelIndex", &levelObject::levelIndex);
    t.Field("disabledOverlay", &levelObject::disabledOverlay);
    t.Field("isLatest", &levelObject::isLatest);
    t.Field("UnlockLevelOnce", &levelObject::UnlockLevelOnce);
    t.Field("starCont", &levelObject::starCont);
    t.Field("ButtonImage", &levelObject::ButtonImage);
    t.Field("filleramount", &levelObject::filleramount);
    t.Field("LevelText", &levelObject::LevelText);
    t.Field("HasVehicleSelection", &levelObject::HasVehicleSelection);
    t.Method("LevelSelect", &levelObject::LevelSelect);
    // The wipe depends on this entry, as Invoke looks the method up by this name.
    t.Method("ChangeFillAmount", &levelObject::ChangeFillAmount);
}

void levelObject::Start() {
    // The flag keeps a repeated Start from adding a second listener, which would run LevelSelect
    // twice per click.
    if (auto* button = GetComponent<Button>(); button && !clickHooked_) {
        button->onClick.AddListener([this] { LevelSelect(); });
        clickHooked_ = true;
    }
    // An Image on this object replaces whatever scene data put in ButtonImage.
    if (auto* own = GetComponent<Image>()) ButtonImage = own;
    switch (levelMode) {
        case ModeOfLevel::FunMode:
        // Both modes follow the same steps and differ only in which saved records they read.
        case ModeOfLevel::Career: {
            const bool fun = levelMode == ModeOfLevel::FunMode;
            if (starCont) {
                if (fun) starCont->InitiateFunMode(levelIndex);
                else starCont->Initiate(levelIndex);
            }
            bool open = fun ? PlayerPrefsManager::GetFunModeLevelUnlocked(levelIndex)
                            : PlayerPrefsManager::GetLevelUnlocked(levelIndex);
            if (open) {
                if (disabledOverlay) disabledOverlay->SetActive(false);
                levelStatus = LevelStatus::Unlocked;
                // True when the saved selected level is this one, so it follows the player's last
                // choice, not the highest level opened.
                isLatest = (fun ? PlayerPrefsManager::GetFunModeSelectedLevel()
                                : PlayerPrefsManager::GetSelectedLevel()) == levelIndex;
            } else {
                levelStatus = LevelStatus::Locked;
                if (auto* button = GetComponent<Button>()) button->interactable = false;
                if (disabledOverlay) disabledOverlay->SetActive(true);
            }
            break;
        }
        // No save data is read here: the status stays as loaded, and a button left at the default
        // Locked ignores clicks.
        case ModeOfLevel::Multiplayer:
            break;
    }
    if (LevelText) LevelText->text = std::to_string(levelIndex + 1);
}

void levelObject::OnEnable() {
    if (ButtonImage) ButtonImage->fillAmount = 0.0f;
    filleramount = 0.0f;
    ChangeFillAmount();
}

// Adds 0.02 per call, so a wipe takes about fifty calls, a little under a second at 60 frames per
// second. The test comes after the fill is written, so the last value drawn is just above 1.
void levelObject::ChangeFillAmount() {
    filleramount += kFillStep;
    if (ButtonImage) ButtonImage->fillAmount = filleramount;
    if (filleramount <= 1.0f) Invoke("ChangeFillAmount", kFillStepDelay);
}

// Checks the status itself, so a call that does not come through the button is refused as well.
void levelObject::LevelSelect() {
    if (levelStatus == LevelStatus::Locked) return;
    // The menu set in scene data wins; the shared instance is the fallback.
    MainMenuScript* menu = mainMenuScript ? mainMenuScript.get() : MainMenuScript::Instance.get();
    if (!menu) return;
    if (HasVehicleSelection) {
        menu->selectLevel(levelIndex);
        return;
    }
    // Without a vehicle choice the level is recorded here, in the menu and in the save store,
    // before the menu moves on.
    menu->selectedLevel = levelIndex;
    PlayerPrefsManager::SetSelectedLevel(levelIndex);
    menu->carSelectionOptions(4);
}

}  // namespace nr
