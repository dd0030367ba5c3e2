#pragma once

#include "platform/object/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nr {

class ShinyEffect;

// A mode button of the mode picker: lock badge or progress bar from the save store, the ring on
// the selected mode, and the click that stores the mode.
class ModeButtonCheck : public Component {
    NR_COMPONENT(ModeButtonCheck, Component);

public:
    int ModeIndex = 1;       // mode whose unlock flag locks the button
    int ModeNumber = 1;      // mode stored when pressed, and whose level drives the bar
    float TotalLevels = 20;  // the bar's full scale
    Ref<GameObject> ModeLock, ProgressBar, SelectionRing;
    Ref<Button> ModeButton;
    Ref<Image> ProgressBarFiller;
    Ref<Text> ProgressPercentage;
    bool UnlockForTestingPurpose = false;
    Ref<Transform> ModeButtonParent;
    Ref<ShinyEffect> shinyeffect;
    // Seconds the collapsed visuals take to open again (with a small overshoot).
    float openSeconds = 0.35f;

    void SetModeNumber();
    void CheckModeStatus();
    void CheckSelection();
    void SetLevelsProgress();
    void ChangeModeButtonSize();

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float openClock_ = -1.0f;  // <0: not opening
};

}  // namespace nr
