#pragma once
#include <string>
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

// Which texts the overlay types during the change.
enum class SceneLoadTexts { Game, Menu, Custom };

// A scene-bound scene change through the loading overlay, for buttons (and for a scene that
// moves on by itself when it starts). Stands in where no mode or menu controller owns the exit.
class SceneChangeButton : public Component {
    NR_COMPONENT(SceneChangeButton, Component);

public:
    SceneLoadTexts loadTexts = SceneLoadTexts::Game;
    std::vector<std::string> toShow;  // typed when loadTexts is Custom
    float waitTime = 2.0f;            // s, see LoadingPanelShowHide::ShowPanelSceneChange
    int SceneToChangeTo = 1;
    bool RemoveLoadDelay = false;
    bool LoadingForFunMode = false;  // use the fun-mode form of the request
    bool setRunThisOneTime = false;  // a return to the menu: run its profile check on arrival
    bool changeOnStart = false;      // change as soon as the scene starts

    // Asks the overlay to change scene with the settings above.
    void ChangeScene();
    // The texts the change types.
    const std::vector<std::string>& Texts() const;

    void Start() override;
};

}  // namespace nr
