/*
 * Tests the overlay's parts one at a time, without the overlay itself: the random picture, the
 * typewriter, the filling bar and the slideshow. Each test builds its component in a fresh world,
 * starts it and steps frames. Timed behaviour is checked with tables of probes, whose times must
 * rise because RunUntil can only move forward. Random choices are checked by counting many draws
 * or trying a range of seeds.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/SpriteChangeTween.h"
#include "platform/object/Random.h"
#include "sceneflow/OverlayRig.h"

using namespace nr;
using namespace nr::test;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Each picture is a separate object, so comparing sprite pointers is enough to tell which one is
// showing.
std::vector<SpritePtr> Pictures(int n) {
    std::vector<SpritePtr> out;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = "picture" + std::to_string(i);
        out.push_back(s);
    }
    return out;
}

TEST(OverlayParts, PictureDrawNeverPicksTheLastPicture) {
    SceneFlowWorld w;
    // A fixed seed makes the draws, and so the counts below, the same on every run.
    Random::InitState(7);
    GameObject* go = w->CreateObject("Background");
    auto* image = go->AddComponent<Image>();
    auto* chooser = go->AddComponent<RandomSpriteOnShow>();
    EXPECT_EQ(chooser->image.get(), image) << "takes the image on its own object";

    struct Row {
        int pictures;
        std::vector<int> drawn;  // indices that must come up; every other index never does
    };
    // The draw covers indices 0 to n - 2: three pictures give 0 or 1, two give only 0. A single
    // picture is the exception and is drawn although it is the last, and an empty list gives -1
    // and leaves the image alone.
    for (const Row& row : {Row{3, {0, 1}}, Row{1, {0}}, Row{2, {0}}, Row{0, {}}}) {
        SCOPED_TRACE(row.pictures);
        chooser->allSprites = Pictures(row.pictures);
        image->sprite = nullptr;
        std::map<int, int> counts;
        for (int i = 0; i < 300; ++i) {
            int index = chooser->RandomizeSprite();
            counts[index] += 1;
            if (index >= 0) {
                EXPECT_EQ(image->sprite, chooser->allSprites[index]);
            }
        }
        if (row.drawn.empty()) {
            EXPECT_EQ(counts, (std::map<int, int>{{-1, 300}}));
            EXPECT_EQ(image->sprite, nullptr);
        }
        // With three pictures, two indices share 300 draws, about 150 each, so 50 leaves a wide
        // margin. An index never drawn reads as 0 here.
        for (int index : row.drawn) EXPECT_GT(counts[index], 50) << "index " << index;
        int total = 0;
        for (int index : row.drawn) total += counts[index];
        if (!row.drawn.empty()) {
            EXPECT_EQ(total, 300) << "no other index is drawn";
        }
    }
}

// A typewriter on its own text: 0.1 s a letter, 0.2 s between texts.
struct Typewriter {
    // Order matters twice: each member is initialised from the ones above it, and the tests unpack
    // the struct by position.
    SceneFlowWorld w;
    GameObject* go = w->CreateObject("Typed");
    Text* text = go->AddComponent<Text>();
    TypewriterTextSequence* typer = go->AddComponent<TypewriterTextSequence>();
    Typewriter() {
        typer->toAnimateText = text;
        typer->multiplier = 0.1f;
        typer->delayBetween = 0.2f;
    }
};

TEST(OverlayParts, TypewriterTypesEachTextThenPausesThenFinishes) {
    Typewriter t;
    auto& [w, go, text, typer] = t;
    std::vector<double> completed;
    typer->onCompleteSequence.AddListener([&] { completed.push_back(Time::time); });
    w.Step();

    double t0 = Time::time;
    typer->Initiate({"abcd", "<b>ef</b>"});
    EXPECT_TRUE(typer->alreadyStarted);
    EXPECT_FLOAT_EQ(typer->TypeSeconds(0), 0.4f);
    EXPECT_FLOAT_EQ(typer->TypeSeconds(1), 0.2f) << "tags take no typing time";

    struct Probe {
        double t;
        int counter;
        std::string text;
    };
    // One frame of slack: tweens move from the frame after they are made.
    const Probe probes[] = {
        {0.25, 0, "ab"}, {0.5, 0, "abcd"}, {0.58, 0, "abcd"}, {0.75, 1, "<b>e"}, {0.95, 1, "<b>ef</b>"}};
    // The first text types until 0.4 s and rests until 0.6; the second types until 0.8 and rests
    // until 1.0. So 0.58 still shows the first text, and 0.75 is 0.15 s into the second: one
    // letter, with its opening tag already there.
    for (const Probe& p : probes) {
        w.RunUntil([&] { return Time::time - t0 >= p.t - 1e-9; });
        EXPECT_EQ(typer->counterText, p.counter) << "at " << p.t;
        EXPECT_EQ(text->text, p.text) << "at " << p.t;
    }
    w.Run(0.3);
    ASSERT_EQ(completed.size(), 1u);
    // Typing and a pause for each text add up to 1.0 s, so the last text is followed by a pause
    // too before the sequence completes.
    EXPECT_NEAR(completed[0] - t0, 0.4 + 0.2 + 0.2 + 0.2, kFrame + 1e-6);
    EXPECT_FALSE(typer->alreadyStarted);

    // Switched on with toStartOnShow, it types its own texts.
    typer->toShow = {"xyz"};
    typer->toStartOnShow = true;
    // The component is already on, so it has to go off first for switching it on to count as a
    // change.
    typer->enabled = false;
    typer->enabled = true;
    EXPECT_TRUE(typer->alreadyStarted);
    w.Run(0.5);
    EXPECT_EQ(text->text, "xyz");
}

TEST(OverlayParts, RestartedTypewriterFinishesTheRunningTextAndStartsOver) {
    Typewriter t;
    auto& [w, go, text, typer] = t;
    int completed = 0;
    typer->onCompleteSequence.AddListener([&] { ++completed; });
    typer->Initiate({"abcdefgh", "ij"});
    w.Run(0.3);
    // Holds on to the tween itself, because the restart below gives theTextTween a new one.
    TweenPtr running = typer->theTextTween;
    ASSERT_TRUE(running && running->IsActive());

    typer->Initiate({"kl"});
    EXPECT_TRUE(running->IsComplete()) << "the running text is finished at once";
    EXPECT_EQ(typer->counterText, 0);
    // Finishing the old tween must not leave its full text on screen.
    EXPECT_EQ(text->text, "");
    w.Run(2.0);
    EXPECT_EQ(text->text, "kl");
    EXPECT_EQ(completed, 1) << "only the new sequence completes";
}

TEST(OverlayParts, StoppedBarStaysEmpty) {
    SceneFlowWorld w;
    GameObject* go = w->CreateObject("Bar");
    auto* slider = go->AddComponent<Slider>();
    auto* bar = go->AddComponent<TweenSliderVal>();
    bar->theSlider = slider;
    bar->StartFill(1.0f);
    w.Run(0.3);
    ASSERT_GT(slider->value, 0.2f);
    bar->StopFill();
    EXPECT_FALSE(bar->isPlaying);
    w.Run(1.0);
    EXPECT_FLOAT_EQ(slider->value, 0.0f) << "the stopped fill does not come back";

    slider->SetValue(0.4f);
    bar->StartFill(1.0f);  // not playing: fills on from where the bar is
    w.Step();
    EXPECT_GT(slider->value, 0.4f);
}

TEST(OverlayParts, SlideshowFadesEachPictureInHoldsAndFadesOut) {
    SceneFlowWorld w;
    GameObject* go = w->CreateObject("Slides");
    // Kept off during set-up, so the show starts with its pictures in place and its time runs from
    // the moment it is switched on.
    go->SetActive(false);
    auto* image = go->AddComponent<Image>();
    image->color.a = 0.0f;
    auto* show = go->AddComponent<SpriteChangeTween>();
    show->allSprites = Pictures(3);
    go->SetActive(true);
    double t0 = Time::time;

    struct Probe {
        double t;
        int picture;
        float alpha;
    };
    const Probe probes[] = {{0.5, 0, 0.5f}, {1.5, 0, 1.0f}, {2.5, 0, 0.5f},
                            {3.5, 1, 0.5f}, {6.5, 2, 0.5f}, {9.5, 0, 0.5f}};
    // Each picture takes 3 s: one fading in, one held, one fading out. So 3.5 is halfway into the
    // second picture's fade-in, and 9.5 is the same point after wrapping round to the first. Alpha
    // moves about 0.017 a frame, so 0.03 allows for one frame.
    for (const Probe& p : probes) {
        w.RunUntil([&] { return Time::time - t0 >= p.t - 1e-9; });
        EXPECT_EQ(image->sprite, show->allSprites[p.picture]) << "at " << p.t;
        EXPECT_NEAR(image->color.a, p.alpha, 0.03f) << "at " << p.t;
    }

    // If all three pictures could come up equally, 20 seeds would miss the last with a chance of
    // only (2/3)^20, about 0.03 %.
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        GameObject* other = w->CreateObject("Random");
        other->SetActive(false);
        other->AddComponent<Image>();
        auto* randomShow = other->AddComponent<SpriteChangeTween>();
        randomShow->allSprites = Pictures(3);
        randomShow->randomOrder = true;
        // The starting picture is chosen on activation, so the list and randomOrder must be set
        // before this, and no frame is needed before reading counter.
        other->SetActive(true);
        EXPECT_LT(randomShow->counter, 2) << "a random start never picks the last picture";
    }
}

}  // namespace
