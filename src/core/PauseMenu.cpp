/*
 * Freezes the game by setting the global time scale to zero and swaps the HUD object for the pause
 * panel. paused_ and scaleBefore_ carry the state from Pause to Resume, or to OnDestroy if the
 * scene goes first. The reduce-motion switch is separate and lives in the saved preferences.
 */
#include "core/PauseMenu.h"

#include "core/PlayerPrefsManager.h"
#include "platform/device/Device.h"
#include "platform/object/Time.h"

namespace nr {

void PauseMenu::Reflect(TypeBuilder<PauseMenu>& t) {
    t.Field("panel", &PauseMenu::panel);
    t.Field("hideWhilePaused", &PauseMenu::hideWhilePaused);
    t.Field("reduceMotionMark", &PauseMenu::reduceMotionMark);
    t.Method("Pause", &PauseMenu::Pause);
    t.Method("Resume", &PauseMenu::Resume);
    t.Method("TogglePause", &PauseMenu::TogglePause);
    t.Method("QuitGame", &PauseMenu::QuitGame);
    t.Method("ToggleReduceMotion", &PauseMenu::ToggleReduceMotion);
}

void PauseMenu::Pause() {
    // A second Pause would save the zero scale as scaleBefore_, and Resume would then leave the
    // game frozen.
    if (paused_) return;
    paused_ = true;
    scaleBefore_ = Time::timeScale;
    Time::timeScale = 0.0f;
    if (hideWhilePaused) hideWhilePaused->SetActive(false);
    if (panel) panel->SetActive(true);
}

void PauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    // Restores the saved scale rather than 1, so a game paused at 0.5 continues at 0.5.
    Time::timeScale = scaleBefore_;
    if (panel) panel->SetActive(false);
    if (hideWhilePaused) hideWhilePaused->SetActive(true);
}

void PauseMenu::TogglePause() {
    if (paused_) Resume();
    else Pause();
}

void PauseMenu::QuitGame() { Device::Quit(); }

void PauseMenu::Start() {
    // Matches the mark to the stored setting before the first toggle.
    if (reduceMotionMark) reduceMotionMark->SetActive(PlayerPrefsManager::GetReduceMotion());
}

void PauseMenu::ToggleReduceMotion() {
    bool on = !PlayerPrefsManager::GetReduceMotion();
    PlayerPrefsManager::SetReduceMotion(on);
    if (reduceMotionMark) reduceMotionMark->SetActive(on);
}

// Leaving the scene while paused must not leave the next one frozen.
void PauseMenu::OnDestroy() {
    if (paused_) Time::timeScale = scaleBefore_;
}

}  // namespace nr
