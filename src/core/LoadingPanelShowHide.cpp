#include "core/LoadingPanelShowHide.h"

#include <filesystem>

#include "core/RandomSpriteOnShow.h"
#include "core/SceneIndex.h"
#include "core/TweenSliderVal.h"
#include "core/TypewriterTextSequence.h"
#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/SceneManager.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"

namespace nr {

namespace {
// Built when a scene asks for the overlay and none was placed (a scene started on its own).
const TemplateRef kOverlayTemplate{"ui/LoadingOverlay"};
// Progress at which the platform reports a scene as loaded and built.
constexpr float kLoadedProgress = 0.9f;
// Seconds between hide checks while the load is not ready.
constexpr float kHideRetry = 0.25f;
}  // namespace

Ref<LoadingPanelShowHide> LoadingPanelShowHide::instance;
std::function<void()> LoadingPanelShowHide::playerProfileCheckAfterLoading;

NR_STATIC_RESET(LoadingPanelShowHide, {
    LoadingPanelShowHide::instance.reset();
    LoadingPanelShowHide::playerProfileCheckAfterLoading = nullptr;
});

void LoadingPanelShowHide::Reflect(TypeBuilder<LoadingPanelShowHide>& t) {
    t.Field("showTime", &LoadingPanelShowHide::showTime);
    t.Field("afterLoadTime", &LoadingPanelShowHide::afterLoadTime);
    t.Field("thisCanvas", &LoadingPanelShowHide::thisCanvas);
    t.Field("theLoadingText", &LoadingPanelShowHide::theLoadingText);
    t.Field("tweenSliderVal", &LoadingPanelShowHide::tweenSliderVal);
    t.Field("randomSprite", &LoadingPanelShowHide::randomSprite);
    t.Field("sequenceText", &LoadingPanelShowHide::sequenceText);
    t.Field("LoadedSceneNumber", &LoadingPanelShowHide::LoadedSceneNumber);
    t.Field("RunThisOneTime", &LoadingPanelShowHide::RunThisOneTime);
    t.Field("isSceneChangeReq", &LoadingPanelShowHide::isSceneChangeReq);
    t.Field("isFunModeScene", &LoadingPanelShowHide::isFunModeScene);
    t.Method("ShowPanel", static_cast<void (LoadingPanelShowHide::*)()>(&LoadingPanelShowHide::ShowPanel));
    t.Method("ShowPanelFor", static_cast<void (LoadingPanelShowHide::*)(float)>(&LoadingPanelShowHide::ShowPanel));
    t.Method("ShowPanelText",
             static_cast<void (LoadingPanelShowHide::*)(const std::string&)>(&LoadingPanelShowHide::ShowPanel));
    t.Method("HidePanelNow", &LoadingPanelShowHide::HidePanelNow);
}

LoadingPanelShowHide* LoadingPanelShowHide::Instance() {
    if (IsAlive(instance)) return instance.get();
    World* w = World::Current();
    if (!w) return nullptr;
    for (LoadingPanelShowHide* found : w->FindObjectsOfType<LoadingPanelShowHide>(true)) {
        if (found->IsDestroyPending() || found->gameObject()->IsDestroyPending()) continue;
        // One whose object has not been active yet never ran Awake: register and keep it here.
        instance = found;
        Object::DontDestroyOnLoad(found);
        return found;
    }
    bool haveTemplate = std::filesystem::exists(AssetPaths::Resolve("templates/" + kOverlayTemplate.name + ".json"));
    if (GameObject* go = haveTemplate ? w->Instantiate(kOverlayTemplate) : nullptr)
        if (auto* overlay = go->GetComponentInChildren<LoadingPanelShowHide>(true)) {
            instance = overlay;
            Object::DontDestroyOnLoad(overlay);
            return overlay;
        }
    Debug::LogWarning("No loading overlay could be built; scene changes run without one on screen");
    GameObject* holder = w->CreateObject("LoadingPanelShowHide");
    auto* bare = holder->AddComponent<LoadingPanelShowHide>();
    instance = bare;
    Object::DontDestroyOnLoad(holder);
    return bare;
}

void LoadingPanelShowHide::Awake() {
    if (IsAlive(instance) && instance.get() != this) {
        // The first scene was loaded again: the overlay of the first visit stays.
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void LoadingPanelShowHide::OnEnable() {
    if (instance.get() != this || sceneLoadedHandler_) return;
    sceneLoadedHandler_ =
        gameObject()->world()->scenes().AddSceneLoaded([this](int, const std::string&) { OnSceneLoaded(); });
}

void LoadingPanelShowHide::OnDisable() {
    if (!sceneLoadedHandler_) return;
    gameObject()->world()->scenes().RemoveSceneLoaded(sceneLoadedHandler_);
    sceneLoadedHandler_ = 0;
}

void LoadingPanelShowHide::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void LoadingPanelShowHide::ShowPanelSceneChange(const std::vector<std::string>& toShow, float waitTime,
                                                int SceneToChangeTo, bool RemoveLoadDelay) {
    isSceneChangeReq = true;
    // Until the load starts, the hide checks must not take the previous load for this one.
    SceneToBeLoaded = std::make_shared<AsyncOperation>();
    Show(&toShow, nullptr, RemoveLoadDelay ? waitTime + 0.8f : afterLoadTime + waitTime);
    // A newer request replaces one whose load has not started yet.
    StopCoroutine(loadRoutine_);
    float delay = waitTime - 1.0f;
    if (isActiveAndEnabled()) {
        loadRoutine_ = StartCoroutine(LoadAfter(delay, SceneToChangeTo));
    } else {
        Debug::LogWarning("The loading overlay is switched off; loading the scene at once");
        SceneToBeLoaded = gameObject()->world()->scenes().LoadSceneAsync(SceneToChangeTo);
    }
}

void LoadingPanelShowHide::ShowPanelSceneChange(const std::vector<std::string>& toShow, float waitTime,
                                                int SceneToChangeTo, bool RemoveLoadDelay, bool LoadingForFunMode) {
    isFunModeScene = LoadingForFunMode;
    ShowPanelSceneChange(toShow, waitTime, SceneToChangeTo, RemoveLoadDelay);
}

Routine LoadingPanelShowHide::LoadAfter(float realSeconds, int scene) {
    if (realSeconds > 0.0f) co_await WaitForSecondsRealtime{realSeconds};
    else co_await NextFrame{};
    SceneToBeLoaded = gameObject()->world()->scenes().LoadSceneAsync(scene);
    if (SceneToBeLoaded->failed) Debug::Errorf("The loading overlay could not load scene {}", scene);
}

void LoadingPanelShowHide::ShowPanel() { Show(nullptr, nullptr, showTime); }
void LoadingPanelShowHide::ShowPanel(float timeToShow) { Show(nullptr, nullptr, timeToShow); }
void LoadingPanelShowHide::ShowPanel(const std::string& toShowText, float howLong) {
    Show(nullptr, &toShowText, howLong);
}
void LoadingPanelShowHide::ShowPanel(const std::string& loadText) { Show(nullptr, &loadText, showTime); }
void LoadingPanelShowHide::ShowPanel(const std::vector<std::string>& sequence, float howLong) {
    Show(&sequence, nullptr, howLong);
}

void LoadingPanelShowHide::Show(const std::vector<std::string>* sequence, const std::string* caption,
                                float timeToShow) {
    // The newest show decides when the overlay goes; an older show's timer must not cut it short.
    CancelInvoke("HidePanelNow");
    if (sequence) {
        if (sequenceText) sequenceText->Initiate(*sequence);
        else if (theLoadingText && !sequence->empty()) theLoadingText->text = sequence->front();
    } else if (caption && theLoadingText) {
        theLoadingText->text = *caption;
    }
    if (thisCanvas) thisCanvas->enabled = true;
    if (tweenSliderVal) tweenSliderVal->StartFill(timeToShow - 0.25f);
    if (randomSprite) randomSprite->RandomizeSprite();
    shownFor_ = timeToShow;
    Invoke("HidePanelNow", timeToShow);
}

void LoadingPanelShowHide::OnSceneLoaded() {
    if (isSceneChangeReq) Invoke("HidePanelNow", afterLoadTime);
    isSceneChangeReq = false;
}

bool LoadingPanelShowHide::LoadReady() const {
    const AsyncOperation* op = SceneToBeLoaded.get();
    // A plain show before the first scene change has no load to wait for.
    if (!op) return true;
    // A failed load leaves the old scene active; keeping the overlay up would lock the game.
    if (op->failed) return true;
    // At 0.9 with activation allowed the new scene replaces the old one within a frame: wait
    // for it, so the overlay never uncovers the scene being left.
    if (op->allowSceneActivation && !op->isDone) return false;
    return op->progress >= kLoadedProgress;
}

void LoadingPanelShowHide::HidePanelNow() {
    const SceneManager& scenes = gameObject()->world()->scenes();
    const AsyncOperation* op = SceneToBeLoaded.get();
    bool ready = LoadReady();
    if (op && !op->failed && ready) LoadedSceneNumber = scenes.activeSceneIndex();
    if (LoadedSceneNumber == SceneIndex::MAINMENUSCENEINDEX && RunThisOneTime) {
        RunThisOneTime = false;
        if (playerProfileCheckAfterLoading) playerProfileCheckAfterLoading();
    }
    bool activeSceneValid = scenes.activeSceneIndex() >= 0 || !scenes.activeSceneName().empty();
    if (activeSceneValid && ready) {
        if (op && op->failed) isSceneChangeReq = false;
        if (tweenSliderVal) tweenSliderVal->StopFill();
        if (theLoadingText) theLoadingText->text = "Loading...";
        if (thisCanvas) thisCanvas->enabled = false;
        return;
    }
    Invoke("HidePanelNow", kHideRetry);
}

bool LoadingPanelShowHide::IsShowing() const { return thisCanvas && thisCanvas->enabled; }

}  // namespace nr
