#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/AsyncOperation.h"
#include "platform/object/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace nr {

class TweenSliderVal;
class RandomSpriteOnShow;
class TypewriterTextSequence;

// The loading overlay: one for the whole run, kept across scene loads. It covers the screen
// while a scene changes (typed texts, a filling bar, a background picture), starts the
// asynchronous load after a real-time delay and hides once the new scene is active.
class LoadingPanelShowHide : public Component {
    NR_COMPONENT(LoadingPanelShowHide, Component);

public:
    float showTime = 2.0f;       // s, display time of a plain ShowPanel()
    float afterLoadTime = 1.0f;  // s, extra display time after a scene load
    Ref<Canvas> thisCanvas;      // enabled while the overlay is visible
    Ref<Text> theLoadingText;    // caption; "Loading..." again once hidden
    Ref<TweenSliderVal> tweenSliderVal;
    Ref<RandomSpriteOnShow> randomSprite;
    Ref<TypewriterTextSequence> sequenceText;  // optional

    // The last scene load requested; empty before the first scene change.
    std::shared_ptr<AsyncOperation> SceneToBeLoaded;
    int LoadedSceneNumber = 0;
    // Run the menu's profile check on the next arrival at the menu.
    bool RunThisOneTime = true;
    bool isSceneChangeReq = false;
    bool isFunModeScene = false;

    static Ref<LoadingPanelShowHide> instance;
    // The menu's PlayerProfileCheckAfterLoading, set by the menu while it exists.
    static std::function<void()> playerProfileCheckAfterLoading;

    // The overlay: the registered one, else one found among the loaded objects, else a new
    // surviving holder object with a bare overlay (no display elements).
    static LoadingPanelShowHide* Instance();

    // Shows the overlay typing `toShow` and changes to scene `SceneToChangeTo`; the load starts
    // after waitTime - 1 s of real time.
    void ShowPanelSceneChange(const std::vector<std::string>& toShow, float waitTime, int SceneToChangeTo,
                              bool RemoveLoadDelay);
    void ShowPanelSceneChange(const std::vector<std::string>& toShow, float waitTime, int SceneToChangeTo,
                              bool RemoveLoadDelay, bool LoadingForFunMode);

    void ShowPanel();
    void ShowPanel(float timeToShow);
    void ShowPanel(const std::string& toShowText, float howLong);
    void ShowPanel(const std::string& loadText);
    void ShowPanel(const std::vector<std::string>& sequence, float howLong);

    // Hides the overlay when the scene load is ready, else checks again 0.25 s later.
    void HidePanelNow();

    // The overlay's canvas is enabled (false for a holder without a canvas).
    bool IsShowing() const;
    // The display time of the current show (s), for tests and tools.
    float shownFor() const { return shownFor_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(const std::vector<std::string>* sequence, const std::string* caption, float timeToShow);
    void OnSceneLoaded();
    bool LoadReady() const;
    Routine LoadAfter(float realSeconds, int scene);

    int sceneLoadedHandler_ = 0;
    RoutineHandle loadRoutine_;
    float shownFor_ = 0.0f;
};

}  // namespace nr
