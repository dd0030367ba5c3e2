/*
 * Turns the component's fields into one scene-change request to the shared loading overlay.
 * ChangeScene is registered by name and is also called from Start when changeOnStart is set; Texts
 * picks the list of texts that goes with the request.
 */
#include "core/SceneChangeButton.h"

#include "core/LoadingPanelShowHide.h"
#include "core/SceneIndex.h"

namespace nr {

void SceneChangeButton::Reflect(TypeBuilder<SceneChangeButton>& t) {
    EnumNames<SceneLoadTexts>::Set({{"Game", 0}, {"Menu", 1}, {"Custom", 2}});
    t.Field("loadTexts", &SceneChangeButton::loadTexts);
    t.Field("toShow", &SceneChangeButton::toShow);
    t.Field("waitTime", &SceneChangeButton::waitTime);
    t.Field("SceneToChangeTo", &SceneChangeButton::SceneToChangeTo);
    t.Field("RemoveLoadDelay", &SceneChangeButton::RemoveLoadDelay);
    t.Field("LoadingForFunMode", &SceneChangeButton::LoadingForFunMode);
    t.Field("setRunThisOneTime", &SceneChangeButton::setRunThisOneTime);
    t.Field("changeOnStart", &SceneChangeButton::changeOnStart);
    t.Method("ChangeScene", &SceneChangeButton::ChangeScene);
}

const std::vector<std::string>& SceneChangeButton::Texts() const {
    switch (loadTexts) {
        case SceneLoadTexts::Game:
            return SceneIndex::GAMESCENELOADTEXT;
        case SceneLoadTexts::Menu:
            return SceneIndex::MENUSCENELOADTEXT;
        case SceneLoadTexts::Custom:
            break;
    }
    // Placed after the switch so that a loadTexts value outside the enum also ends in toShow.
    return toShow;
}

void SceneChangeButton::ChangeScene() {
    LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance();
    if (!overlay) return;
    // Set before the request so that the overlay already holds it when the call runs. A false
    // setting leaves the overlay's flag as it is rather than clearing it.
    if (setRunThisOneTime) overlay->RunThisOneTime = true;
    if (LoadingForFunMode) overlay->ShowPanelSceneChange(Texts(), waitTime, SceneToChangeTo, RemoveLoadDelay, true);
    else overlay->ShowPanelSceneChange(Texts(), waitTime, SceneToChangeTo, RemoveLoadDelay);
}

void SceneChangeButton::Start() {
    if (changeOnStart) ChangeScene();
}

}  // namespace nr
