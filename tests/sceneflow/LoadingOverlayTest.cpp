/*
 * Drives the loading overlay frame by frame through small scenes and checks how long it stays up,
 * when the scene load starts and arrives, and what the bar, texts and call button do meanwhile.
 * Tests build a SceneFlowWorld, load a scene by index, put an OverlayRig in it and make a request.
 * Where the order of events matters, a Timeline steps the world, samples it after each frame, and
 * the test searches the samples afterwards. Game time and real time are kept apart, since the wait
 * before a load and the time until hiding follow different clocks.
 */
#include <gtest/gtest.h>

#include "core/LoadingCallButton.h"
#include "core/SceneIndex.h"
#include "platform/object/Debug.h"
#include "platform/object/SceneManager.h"
#include "sceneflow/OverlayRig.h"

using namespace nr;
using namespace nr::test;

namespace {

// A change is noticed only once a frame has been stepped, so measured times are allowed to be one
// frame off, plus a little for rounding.
constexpr double kFrame = 1.0 / 60.0;

// One frame of an overlay's life, times measured from the request.
struct Sample {
    double t = 0;     // game seconds
    double real = 0;  // real seconds
    bool visible = false;
    bool loadStarted = false;
    int scene = -1;
};

// Runs frames after a scene-change request and records what the overlay and the scenes did.
class Timeline {
public:
    // Build it straight after the request, before any step: both clocks are zeroed here, and the
    // operation the overlay holds now is remembered as the one that is not yet the real load.
    Timeline(SceneFlowWorld& w, OverlayRig& rig)
        : w_(w), rig_(rig), standIn_(rig.overlay->SceneToBeLoaded), t0_(Time::time), r0_(Time::unscaledTime) {}

    void Run(double realSeconds) {
        double end = Time::unscaledTime + realSeconds;
        // Counts real time, so the loop also ends when timeScale is 0. The 1e-9 keeps rounding in
        // the summed frame times from adding an extra frame.
        while (Time::unscaledTime < end - 1e-9) {
            w_.Step();
            Sample s;
            s.t = Time::time - t0_;
            s.real = Time::unscaledTime - r0_;
            s.visible = rig_.canvas->enabled;
            // The load counts as started once the overlay holds an operation that differs from the
            // one it held at the request; holding none does not count.
            s.loadStarted = rig_.overlay->SceneToBeLoaded && rig_.overlay->SceneToBeLoaded != standIn_;
            s.scene = w_->scenes().activeSceneIndex();
            samples.push_back(s);
        }
    }
    // The first sample for which `pred` holds; null if none.
    const Sample* First(const std::function<bool(const Sample&)>& pred) const {
        // The result points into samples, so another Run, which can make the vector reallocate,
        // may leave it dangling.
        for (auto& s : samples)
            if (pred(s)) return &s;
        return nullptr;
    }

    std::vector<Sample> samples;

private:
    SceneFlowWorld& w_;
    OverlayRig& rig_;
    // Sharing ownership keeps the old operation alive, so a new one cannot get the same address
    // and be mistaken for it.
    std::shared_ptr<AsyncOperation> standIn_;
    double t0_, r0_;
};

TEST(LoadingOverlay, RestartFromPauseMenuShowsBrieflyAndLoadsOnTheNextFrame) {
    SceneFlowWorld w;
    w.tw->Load("2");
    OverlayRig rig(w.world(), 1.0f);
    // The scene index is 2 before and after a restart, so it cannot show a reload. A marker with a
    // different instance ID can.
    uint64_t oldMarker = GameObject::Find("Scene2Marker")->GetInstanceID();
    w.Step();

    rig.overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, -0.5f, SceneIndex::GAMEPLAYINDEX, true);
    // The 1.0 s afterLoadTime and the wait of -0.5 s add up to 0.5 s; the restart is expected to
    // take another 0.2 s off.
    EXPECT_FLOAT_EQ(rig.overlay->shownFor(), 0.3f);
    EXPECT_TRUE(rig.canvas->enabled);
    ASSERT_TRUE(rig.bar->theTween);
    // 0.3 s on screen less a quarter of a second leaves 0.05 s, or three frames, for the bar to
    // fill.
    EXPECT_NEAR(rig.bar->theTween->Duration(), 0.05f, 1e-6);

    Timeline tl(w, rig);
    tl.Run(1.0);
    ASSERT_FALSE(tl.samples.empty());
    EXPECT_TRUE(tl.samples.front().loadStarted) << "a wait of zero or less starts the load on the next frame";
    const Sample* hidden = tl.First([](const Sample& s) { return !s.visible; });
    ASSERT_NE(hidden, nullptr);
    EXPECT_NEAR(hidden->t, 0.3, kFrame + 1e-6) << "shown for 0.3 s of game time";
    EXPECT_EQ(hidden->scene, 2);
    EXPECT_NE(GameObject::Find("Scene2Marker")->GetInstanceID(), oldMarker) << "the scene was loaded again";
    EXPECT_EQ(rig.caption->text, "Loading...");
    EXPECT_FLOAT_EQ(rig.slider->value, 0.0f);
    EXPECT_FALSE(rig.bar->isPlaying);
}

TEST(LoadingOverlay, BarFillsInTheDisplayTimeLessAQuarterSecond) {
    SceneFlowWorld w;
    w.tw->Load("2");
    OverlayRig rig(w.world(), 1.0f);
    w.Step();
    rig.overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, -0.5f, SceneIndex::GAMEPLAYINDEX, true);
    double filled = w.RunUntil([&] { return rig.slider->value >= 1.0f; }, 1.0);
    // The tween moves from the frame after the request on.
    EXPECT_NEAR(filled, 0.05, kFrame + 1e-6);
}

TEST(LoadingOverlay, BackToMenuWaitsARealSecondAndChecksTheProfileOnce) {
    // At speed 1 both clocks agree, so only the pass at speed 0 shows that the load waits in real
    // time while hiding waits in game time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale == 0 ? "leaving a paused game" : "at game speed");
        SceneFlowWorld w;
        w.tw->Load("2");
        const float A = 1.5f;
        OverlayRig rig(w.world(), A);
        rig.overlay->RunThisOneTime = false;  // the first menu visit already checked
        w.Step();
        std::vector<int> checks;
        // Stores the scene each check ran in, so the single comparison with {1} below proves both
        // that it ran once and that it ran in the menu.
        LoadingPanelShowHide::playerProfileCheckAfterLoading = [&] {
            checks.push_back(w->scenes().activeSceneIndex());
        };

        Time::timeScale = scale;
        rig.overlay->RunThisOneTime = true;  // as every back-to-menu action does
        rig.overlay->ShowPanelSceneChange(SceneIndex::MENUSCENELOADTEXT, 2.0f, SceneIndex::MAINMENUSCENEINDEX, false);
        EXPECT_FLOAT_EQ(rig.overlay->shownFor(), A + 2.0f);

        Timeline tl(w, rig);
        tl.Run(5.0);
        const Sample* started = tl.First([](const Sample& s) { return s.loadStarted; });
        ASSERT_NE(started, nullptr);
        EXPECT_NEAR(started->real, 1.0, kFrame + 1e-6) << "the load waits waitTime - 1 s of real time";
        const Sample* arrived = tl.First([](const Sample& s) { return s.scene == 1; });
        ASSERT_NE(arrived, nullptr);
        EXPECT_LT(arrived->real, 1.5) << "the load itself is not held up by the game speed";

        if (scale > 0) {
            const Sample* hidden = tl.First([](const Sample& s) { return !s.visible; });
            ASSERT_NE(hidden, nullptr);
            // The scene arrives between about 1.0 and 1.5 s, so adding A = 1.5 hides the overlay
            // at roughly 2.5 to 3 s, ahead of the 3.5 s that shownFor gives.
            EXPECT_NEAR(hidden->t, arrived->t + A, kFrame + 1e-6) << "hides afterLoadTime after the scene arrived";
            // Checks every sample, not just the first hidden one, so a flicker before that moment
            // or a return after it would fail.
            EXPECT_TRUE(std::all_of(tl.samples.begin(), tl.samples.end(), [&](const Sample& s) {
                return s.visible == (s.t < hidden->t);
            })) << "visible without a gap until then, hidden afterwards";
        } else {
            EXPECT_TRUE(tl.samples.back().visible) << "timed calls stand still while the game is paused";
            EXPECT_TRUE(checks.empty());
            Time::timeScale = 1.0f;  // the menu restores the game speed
            // No game time passed during the pause, so the full A is still to run from here.
            double hiddenAfter = w.RunUntil([&] { return !rig.canvas->enabled; }, 5.0);
            EXPECT_NEAR(hiddenAfter, A, kFrame + 1e-6);
        }
        // Leaves time for a second profile check to turn up if one were still pending.
        w.Run(5.0);
        EXPECT_EQ(checks, std::vector<int>{1}) << "one profile check, in the menu";
        EXPECT_FALSE(rig.overlay->RunThisOneTime);
        EXPECT_EQ(rig.overlay->LoadedSceneNumber, 1);
        EXPECT_FALSE(rig.overlay->isSceneChangeReq);
    }
}

TEST(LoadingOverlay, ASecondRequestResetsBarAndTextsAndOnlyItsSceneLoads) {
    SceneFlowWorld w;
    w.tw->Load("1");
    OverlayRig rig(w.world(), 1.0f);
    w.Step();
    std::vector<int> loaded;
    // Added after scene 1 was loaded, so the list holds only what the two requests load.
    w->scenes().AddSceneLoaded([&](int i, const std::string&) { loaded.push_back(i); });

    rig.overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 4.0f, SceneIndex::GAMEPLAYINDEX, false);
    // A wait of 4 s starts its load after 3 s, so at 1.6 s the first request is still waiting and
    // can be replaced, while the bar and texts have visibly moved on.
    w.Run(1.6);
    ASSERT_GT(rig.slider->value, 0.1f);
    ASSERT_TRUE(rig.typer->alreadyStarted);
    ASSERT_GT(rig.typer->counterText, 0) << "the first request got past its first text";

    rig.overlay->ShowPanelSceneChange(SceneIndex::MENUSCENELOADTEXT, 2.0f, SceneIndex::FUNMODEINDEX, false, true);
    EXPECT_FLOAT_EQ(rig.slider->value, 0.0f) << "the bar starts again";
    EXPECT_EQ(rig.typer->counterText, 0) << "the texts start again";
    EXPECT_EQ(rig.typer->toShow, SceneIndex::MENUSCENELOADTEXT);
    EXPECT_EQ(rig.typed->text, "");
    EXPECT_TRUE(rig.overlay->isFunModeScene);
    w.Run(0.5);
    // rfind with position 0 tests for a prefix. At 0.05 s a letter, half a second types about ten
    // letters, enough for this word but perhaps not for the whole text.
    EXPECT_EQ(rig.typed->text.rfind("Load", 0), 0u) << rig.typed->text;

    // Runs well past the 3 s mark of the first request, 0.9 s from here, so its load would show up
    // if it were still alive.
    w.Run(6.0);
    EXPECT_EQ(loaded, std::vector<int>{3}) << "the replaced request never loads its scene";
    EXPECT_FALSE(rig.canvas->enabled);
}

TEST(LoadingOverlay, ShowsWithoutALoadOrAfterAFailedOneHideOnTime) {
    struct Row {
        const char* what;
        std::function<void(LoadingPanelShowHide&)> show;
        double hideAt;  // game seconds
    };
    // No scene arrives in either row, so nothing shortens the display: the plain show lasts its
    // own 1.0 s, and the failed change lasts its wait of 1.0 s plus the 1.0 s afterLoadTime.
    const Row rows[] = {
        {"a plain show before any scene change", [](LoadingPanelShowHide& o) { o.ShowPanel("Saving...", 1.0f); }, 1.0},
        {"a scene that does not exist",
         [](LoadingPanelShowHide& o) { o.ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 1.0f, 9, false); }, 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SceneFlowWorld w;
        w.tw->Load("2");
        OverlayRig rig(w.world(), 1.0f);
        w.Step();
        row.show(*rig.overlay);
        EXPECT_TRUE(rig.canvas->enabled);
        double hidden = w.RunUntil([&] { return !rig.canvas->enabled; }, 5.0);
        EXPECT_NEAR(hidden, row.hideAt, kFrame + 1e-6);
        EXPECT_EQ(w->scenes().activeSceneIndex(), 2) << "the scene stays";
        EXPECT_FALSE(rig.overlay->isSceneChangeReq);
        // The caption returns to its default on hiding, even after the first row set its own text.
        EXPECT_EQ(rig.caption->text, "Loading...");
    }
    // Read after the worlds of both rows are gone, so this relies on recorded errors outliving the
    // world that caused them.
    EXPECT_FALSE(Debug::RecordedErrors().empty()) << "the missing scene is reported";
}

TEST(LoadingOverlay, OneOverlayForTheRun) {
    SceneFlowWorld w;
    w.tw->Load("0");
    OverlayRig first(w.world());
    // A Ref turns false when its object is destroyed, so it can be asked after a scene load
    // whether the overlay survived; a raw pointer could only dangle.
    Ref<LoadingPanelShowHide> overlay(first.overlay);
    EXPECT_EQ(LoadingPanelShowHide::Instance(), first.overlay);

    // The first scene loaded again brings a second overlay: it removes itself.
    GameObject* second = w->CreateObject("LoadingOverlay");
    second->AddComponent<LoadingPanelShowHide>();
    Ref<GameObject> secondRef(second);
    w.Step();
    EXPECT_FALSE(secondRef) << "the later overlay is destroyed";
    EXPECT_EQ(LoadingPanelShowHide::Instance(), first.overlay);

    w.tw->Load("1");
    ASSERT_TRUE(overlay) << "kept across scene loads";
    EXPECT_EQ(LoadingPanelShowHide::Instance(), overlay.get());
    EXPECT_TRUE(overlay->thisCanvas) << "with its display elements";
}

TEST(LoadingOverlay, InstanceFindsAnUnregisteredOverlayOrBuildsAHolder) {
    {
        SceneFlowWorld w;
        w.tw->Load("1");
        GameObject* off = w->CreateObject("Overlay");
        // Switched off before the component is added, so the overlay does not wake up and register
        // itself, and Instance has to search inactive objects too.
        off->SetActive(false);
        auto* waiting = off->AddComponent<LoadingPanelShowHide>();
        EXPECT_EQ(LoadingPanelShowHide::Instance(), waiting) << "found among the loaded objects";
    }
    {
        // Each half has its own block because the first world must be gone before the second is
        // made: its destructor changes the asset root and clears the template cache, which would
        // pull them from under the second.
        SceneFlowWorld w;
        w.tw->Load("1");
        LoadingPanelShowHide* holder = LoadingPanelShowHide::Instance();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->gameObject()->name, "LoadingPanelShowHide");
        EXPECT_FALSE(holder->IsShowing());
        // A bare holder still changes scene, with nothing on screen.
        holder->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 1.0f, SceneIndex::INFINITEMODEINDEX, false);
        // The wait of 1 s leaves no delay before the load, so 3 s is ample for the scene to
        // arrive.
        w.Run(3.0);
        EXPECT_EQ(w->scenes().activeSceneIndex(), 4);
        EXPECT_EQ(LoadingPanelShowHide::Instance(), holder) << "the holder survives the change";
    }
}

TEST(LoadingOverlay, CallButtonRunsItsActionWhenTheOverlayTimeIsUp) {
    SceneFlowWorld w;
    w.tw->Load("1");
    OverlayRig rig(w.world());
    // This is the time used when the button is called without one; the second row passes 0.5 s,
    // which takes its place.
    rig.overlay->showTime = 1.25f;
    auto* button = w->CreateObject("Button")->AddComponent<LoadingCallButton>();
    button->textToDisplayLoading = "Opening garage...";
    std::vector<double> calls;
    button->toCallAfterLoading.AddListener([&] { calls.push_back(Time::time); });
    w.Step();

    struct Row {
        std::function<void()> call;
        double after;
        // Null means the call must leave the caption alone, so it still reads "before".
        const char* caption;
    };
    const Row rows[] = {{[&] { button->CallLoadingPanel(); }, 1.25, "Opening garage..."},
                        {[&] { button->CallLoadingPanel(0.5f); }, 0.5, nullptr}};
    for (const Row& row : rows) {
        calls.clear();
        rig.caption->text = "before";
        double t0 = Time::time;
        row.call();
        EXPECT_TRUE(rig.canvas->enabled);
        EXPECT_EQ(rig.caption->text, row.caption ? row.caption : "before");
        // The extra second gives an unwanted second call the chance to be counted.
        w.Run(row.after + 1.0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0] - t0, row.after, kFrame + 1e-6);
        EXPECT_FALSE(rig.canvas->enabled);
    }
}

}  // namespace
