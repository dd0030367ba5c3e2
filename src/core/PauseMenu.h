#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// A gameplay scene's pause: Pause() stops game time and shows `panel` (hiding
// `hideWhilePaused`, the HUD's controls, so nothing under the panel stays pressed); Resume()
// puts both back and restores the time scale the game had; QuitGame() ends the game. The
// scene's pause button (Escape, a controller's start button and Android's back key press it)
// calls Pause; the panel's buttons call Resume and QuitGame.
class PauseMenu : public Component {
    NR_COMPONENT(PauseMenu, Component);

public:
    Ref<GameObject> panel;
    Ref<GameObject> hideWhilePaused;
    Ref<GameObject> reduceMotionMark;  // shown while the reduce-motion setting is on

    bool isPaused() const { return paused_; }

    void Pause();
    void Resume();
    void TogglePause();
    void QuitGame();
    // The player's reduce-motion setting, switched from the panel.
    void ToggleReduceMotion();

    void Start() override;
    void OnDestroy() override;

private:
    bool paused_ = false;
    float scaleBefore_ = 1.0f;
};

}  // namespace nr
