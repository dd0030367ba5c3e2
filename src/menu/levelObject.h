#pragma once

#include "menu/LevelStatus.h"
#include "menu/ModeOfLevel.h"
#include "platform/object/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nr {

class MainMenuScript;
class StarCont;

// A level button: its number, lock and best stars from the save store, a fill wipe each time it
// appears, and the click that picks the level.
class levelObject : public Component {
    NR_COMPONENT(levelObject, Component);

public:
    LevelStatus levelStatus = LevelStatus::Locked;
    ModeOfLevel levelMode = ModeOfLevel::Career;
    Ref<MainMenuScript> mainMenuScript;
    int levelIndex = 0;  // 0-based; the button shows levelIndex + 1
    Ref<GameObject> disabledOverlay;
    bool isLatest = false;
    bool UnlockLevelOnce = true;
    Ref<StarCont> starCont;
    Ref<Image> ButtonImage;
    float filleramount = 0.0f;
    Ref<Text> LevelText;
    bool HasVehicleSelection = true;  // career levels go on to rider and bike choice

    void LevelSelect();
    void ChangeFillAmount();

    void OnEnable() override;
    void Start() override;

private:
    bool clickHooked_ = false;
};

}  // namespace nr
