/*
 * Sets up worlds and overlays for the scene flow tests. SceneFlowWorld points asset loading at the
 * small test scenes and steps a TestWorld, and OverlayRig builds a loading overlay with its child
 * elements in a given world. The world comes first, then usually a scene, then the rig. The rig
 * owns nothing: its pointers are good only while the world and the objects in it live.
 */
#pragma once
#include <functional>
#include <memory>

#include "core/LoadingPanelShowHide.h"
#include "core/RandomSpriteOnShow.h"
#include "core/SceneFlowTypes.h"
#include "core/TweenSliderVal.h"
#include "core/TypewriterTextSequence.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "testkit/TestWorld.h"
#include "testkit/SourcePath.h"

namespace nr::test {

// A test world on six one-object scenes (tests/sceneflow/data).
class SceneFlowWorld {
public:
    SceneFlowWorld() {
        // The root is set and the cache emptied before the world exists, so no template cached
        // under another root can be used in it.
        AssetPaths::SetRoot(SourcePath("tests/sceneflow/data"));
        ObjectLoader::ClearTemplateCache();
        tw = std::make_unique<TestWorld>();
        RegisterSceneFlowTypes();
    }
    ~SceneFlowWorld() {
        // The world goes first, while its asset root is still in place. Clearing the cache last
        // keeps these templates from reaching later tests.
        tw.reset();
        AssetPaths::SetRoot("");
        ObjectLoader::ClearTemplateCache();
    }
    World& world() { return tw->world(); }
    World* operator->() { return &tw->world(); }
    void Step(int frames = 1) { tw->Step(frames); }
    void Run(double seconds) { tw->Run(seconds); }
    // Steps frames until `done` holds; the scaled seconds it took, or -1 after `limit` seconds.
    double RunUntil(const std::function<bool()>& done, double limit = 20.0) {
        double start = Time::time;
        // Counts frames, not clock time, so it ends even when timeScale is 0: a limit of 5 allows
        // 301 steps. The result is in game time, so it is 0 if the condition already holds or the
        // clock stands still.
        for (int i = 0; i < static_cast<int>(limit * 60) + 1; ++i) {
            if (done()) return Time::time - start;
            tw->Step();
        }
        return done() ? Time::time - start : -1.0;
    }

    std::unique_ptr<TestWorld> tw;
};

// An overlay built the way the first scene builds it: canvas, caption, typed text, bar, picture.
struct OverlayRig {
    LoadingPanelShowHide* overlay = nullptr;
    Canvas* canvas = nullptr;
    Text* caption = nullptr;
    Text* typed = nullptr;
    TypewriterTextSequence* typer = nullptr;
    Slider* slider = nullptr;
    TweenSliderVal* bar = nullptr;
    Image* picture = nullptr;
    RandomSpriteOnShow* pictures = nullptr;

    explicit OverlayRig(World& w, float afterLoadTime = 1.0f) {
        GameObject* root = w.CreateObject("LoadingOverlay");
        canvas = root->AddComponent<Canvas>();
        // Starts hidden, so a canvas found enabled later was switched on by a request.
        canvas->enabled = false;
        GameObject* bg = w.CreateObject("Background", root->transform());
        picture = bg->AddComponent<Image>();
        pictures = bg->AddComponent<RandomSpriteOnShow>();
        for (const char* n : {"a", "b", "c"}) {
            auto s = std::make_shared<Sprite>();
            s->name = n;
            pictures->allSprites.push_back(s);
        }
        caption = w.CreateObject("Caption", root->transform())->AddComponent<Text>();
        GameObject* typedObj = w.CreateObject("Typed", root->transform());
        typed = typedObj->AddComponent<Text>();
        typer = typedObj->AddComponent<TypewriterTextSequence>();
        typer->toAnimateText = typed;
        typer->multiplier = 0.05f;
        typer->delayBetween = 0.3f;
        GameObject* barObj = w.CreateObject("Bar", root->transform());
        slider = barObj->AddComponent<Slider>();
        bar = barObj->AddComponent<TweenSliderVal>();
        bar->theSlider = slider;
        overlay = root->AddComponent<LoadingPanelShowHide>();
        // These are set after AddComponent, so code that runs inside that call does not see them
        // yet; the overlay is ready for requests once the constructor returns.
        overlay->afterLoadTime = afterLoadTime;
        overlay->showTime = 2.0f;
        overlay->thisCanvas = canvas;
        overlay->theLoadingText = caption;
        overlay->tweenSliderVal = bar;
        overlay->randomSprite = pictures;
        overlay->sequenceText = typer;
    }
};

}  // namespace nr::test
