/*
 * Checks how pointer events become presses, releases, clicks and drags on UI controls. Each test
 * builds a fresh UiTestWorld, places controls that count what they hear, feeds in pointers by id,
 * position and phase, and compares the counts. A pointer that begins on a button holds it until it
 * ends or is cancelled, the button goes away, or a drag takes over; a click also needs the end to
 * land on that button. Counters run on through a test, so later expectations include earlier
 * events. Scripted presses name a control by path instead of position and end in the same
 * counters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestWorld.h"
#include "platform/object/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ScrollRect.h"

namespace nr::test {
namespace {

// Two buttons on the same spot: Back on the lower canvas, Front (inside Panel) on the upper one.
struct Overlap {
    // Members are initialised in the order written, so the world must stay first and each parent
    // must come before the children made on it.
    UiTestWorld t;
    GameObject* lower = t.MakeCanvas("Lower", 0);
    GameObject* upper = t.MakeCanvas("Upper", 1);
    UiTestWorld::Counted back = t.MakeButton("Back", lower, {0, 0});
    GameObject* panel = t.Element("Panel", upper, {0, 0}, {600, 400});
    UiTestWorld::Counted front = t.MakeButton("Front", panel, {0, 0});
};

// Covering a spot and reacting to it are separate. When Front's graphic cannot be hit, the tap
// falls through to Back (0, 1); when only its button is switched off, the graphic still covers the
// spot and swallows the tap (0, 0). A CanvasGroup has the same split: interactable = false still
// blocks, blocksRaycasts = false lets the tap through.
TEST(UiEvents, TheTopMostReachableElementTakesTheClick) {
    struct Case {
        const char* name;
        std::function<void(Overlap&)> change;
        int front, back;
    } cases[] = {
        {"front on top", [](Overlap&) {}, 1, 0},
        {"front hidden", [](Overlap& o) { o.front.go->SetActive(false); }, 0, 1},
        {"front's parent hidden", [](Overlap& o) { o.panel->SetActive(false); }, 0, 1},
        {"front's graphic disabled", [](Overlap& o) { o.front.go->GetComponent<Image>()->enabled = false; }, 0, 1},
        {"front not a raycast target", [](Overlap& o) { o.front.go->GetComponent<Image>()->raycastTarget = false; }, 0,
         1},
        {"front not interactable", [](Overlap& o) { o.front.button->interactable = false; }, 0, 0},
        {"front button disabled", [](Overlap& o) { o.front.button->enabled = false; }, 0, 0},
        {"group not interactable", [](Overlap& o) { o.panel->AddComponent<CanvasGroup>()->interactable = false; }, 0,
         0},
        {"group lets rays through", [](Overlap& o) { o.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0,
         1},
        {"upper canvas disabled", [](Overlap& o) { o.upper->GetComponent<Canvas>()->enabled = false; }, 0, 1},
        {"upper canvas sorted below", [](Overlap& o) { o.upper->GetComponent<Canvas>()->sortingOrder = -1; }, 0, 1},
        {"every canvas disabled",
         [](Overlap& o) {
             o.upper->GetComponent<Canvas>()->enabled = false;
             o.lower->GetComponent<Canvas>()->enabled = false;
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair for each case, because the change stays on the objects and the counters
        // would add up.
        Overlap o;
        c.change(o);
        o.t.Tap(0, UiTestWorld::At({10, 10}));
        EXPECT_EQ(*o.front.clicks, c.front);
        EXPECT_EQ(*o.back.clicks, c.back);
    }
}

// The UI laid out for a while, then changed between frames by writing fields and transforms
// straight (nothing tells the UI system): the next pointer still finds what is there now.
TEST(UiEvents, ChangesBetweenFramesReachTheNextPointer) {
    // setup runs before the layout has settled and change after it; front and back are the clicks
    // expected from one tap.
    struct Case {
        const char* name;
        std::function<void(Overlap&)> setup, change;
        int front, back;
    } cases[] = {
        {"nothing changed", {}, [](Overlap&) {}, 1, 0},
        {"front moved off by its anchored position",
         {},
         [](Overlap& o) {
             // 700 units to the side takes Front away from the tapped spot, while Back stays
             // there.
             o.front.go->GetComponent<RectTransform>()->anchoredPosition = {700, 0};
         },
         0,
         1},
        {"front's panel moved by its transform",
         {},
         [](Overlap& o) {
             // Adds to the current position because layout has already placed the panel. Front is
             // not touched itself and moves along as a child.
             o.panel->transform()->SetLocalPosition(o.panel->transform()->localPosition() + Vector3{700, 0, 0});
         },
         0,
         1},
        {"front's panel squashed flat",
         {},
         [](Overlap& o) {
             // A y scale of 0 leaves the panel and Front without height, so no ray can hit them
             // and Back gets the tap.
             o.panel->transform()->SetLocalScale({1, 0, 1});
         },
         0,
         1},
        {"front no longer a raycast target",
         {},
         [](Overlap& o) { o.front.go->GetComponent<Image>()->raycastTarget = false; },
         0,
         1},
        {"upper canvas sorted below", {}, [](Overlap& o) { o.upper->GetComponent<Canvas>()->sortingOrder = -1; }, 0, 1},
        {"group stops blocking", [](Overlap& o) { o.panel->AddComponent<CanvasGroup>(); },
         [](Overlap& o) { o.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
        {"front brought above a cover",
         [](Overlap& o) {
             // Cover comes after Front under the same parent, so it lies on top and, having no
             // button, would swallow the tap. Making Front the last sibling puts it above again.
             o.t.Element("Cover", o.panel, {0, 0}, {600, 400})->AddComponent<Image>();
         },
         [](Overlap& o) { o.front.go->transform()->SetAsLastSibling(); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Overlap o;
        // Most cases leave setup empty, and calling an empty std::function throws.
        if (c.setup) c.setup(o);
        // These frames let the UI work out its layout and order first. The test takes no step of
        // its own between the change and the tap, so a result kept from here would send the tap to
        // the wrong button.
        o.t.Step(3);
        c.change(o);
        o.t.Tap(0, UiTestWorld::At({10, 10}));
        EXPECT_EQ(*o.front.clicks, c.front);
        EXPECT_EQ(*o.back.clicks, c.back);
    }
}

TEST(UiEvents, AClickNeedsTheReleaseOverThePressedButton) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    auto a = t.MakeButton("A", canvas, {-300, 0});
    auto b = t.MakeButton("B", canvas, {300, 0});
    t.Pointer(0, UiTestWorld::At({-300, 0}), PointerPhase::Began);
    EXPECT_TRUE(a.button->isPressed());
    t.Pointer(0, UiTestWorld::At({300, 0}), PointerPhase::Moved);
    t.Pointer(0, UiTestWorld::At({300, 0}), PointerPhase::Ended);
    // The release goes to A, which was pressed, even though the finger is over B by then. B hears
    // nothing because no press began on it.
    EXPECT_EQ(*a.presses, 1);
    EXPECT_EQ(*a.releases, 1);
    EXPECT_EQ(*a.clicks, 0);
    EXPECT_EQ(*b.clicks, 0);
    EXPECT_EQ(*b.presses, 0);
    // A cancelled touch lets go without a click too.
    t.Pointer(1, UiTestWorld::At({-300, 0}), PointerPhase::Began);
    t.Pointer(1, UiTestWorld::At({-300, 0}), PointerPhase::Canceled);
    EXPECT_EQ(*a.clicks, 0);
    // One release from the first pointer and one from the cancelled touch.
    EXPECT_EQ(*a.releases, 2);
}

// Throttle held with one finger while the other steers.
TEST(UiEvents, TwoTouchesHoldTwoButtons) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    auto throttle = t.MakeButton("Throttle", canvas, {700, -300}, {240, 240});
    auto left = t.MakeButton("Left", canvas, {-700, -300}, {240, 240});
    t.Pointer(0, UiTestWorld::At({700, -300}), PointerPhase::Began);
    t.Pointer(1, UiTestWorld::At({-700, -300}), PointerPhase::Began);
    EXPECT_TRUE(throttle.button->isPressed());
    EXPECT_TRUE(left.button->isPressed());
    EXPECT_TRUE(t.ui->IsPointerOverUI(0));
    EXPECT_TRUE(t.ui->IsPointerOverUI(1));
    // The finger drifts by 5 and 10 units, well inside the 240 unit button, so the hold must
    // survive.
    t.Pointer(0, UiTestWorld::At({705, -290}), PointerPhase::Stationary);
    t.Pointer(1, UiTestWorld::At({-700, -300}), PointerPhase::Ended);
    EXPECT_EQ(*left.releases, 1);
    EXPECT_EQ(*left.clicks, 1);
    EXPECT_TRUE(throttle.button->isPressed());
    EXPECT_EQ(*throttle.releases, 0);
    // A second finger on the held button does not press it again; the last one up releases.
    t.Pointer(2, UiTestWorld::At({690, -310}), PointerPhase::Began);
    // Pointers 0 and 2 are both on Throttle here, so lifting one must not release it. The release
    // comes when the last of them ends.
    t.Pointer(0, UiTestWorld::At({705, -290}), PointerPhase::Ended);
    EXPECT_EQ(*throttle.presses, 1);
    EXPECT_EQ(*throttle.releases, 0);
    t.Pointer(2, UiTestWorld::At({690, -310}), PointerPhase::Ended);
    EXPECT_EQ(*throttle.releases, 1);
}

TEST(UiEvents, AHeldButtonThatDisappearsIsReleased) {
    for (bool hideObject : {true, false}) {
        UiTestWorld t;
        GameObject* canvas = t.MakeCanvas();
        auto brake = t.MakeButton("Brake", canvas, {0, 0});
        t.Pointer(0, UiTestWorld::At({0, 0}), PointerPhase::Began);
        EXPECT_EQ(*brake.presses, 1);
        if (hideObject) brake.go->SetActive(false);
        else brake.button->interactable = false;
        // No pointer event arrives in this step: the frame itself has to notice that the held
        // button can no longer be used and let it go. Otherwise a brake hidden while held would
        // stay on.
        t.Step();
        EXPECT_EQ(*brake.releases, 1) << (hideObject ? "hidden" : "made non-interactable");
        t.Pointer(0, UiTestWorld::At({0, 0}), PointerPhase::Ended);
        // The finger comes up after the button was already let go, so the count must stay at 1
        // rather than reach 2.
        EXPECT_EQ(*brake.releases, 1);
        EXPECT_EQ(*brake.clicks, 0);
    }
}

TEST(UiEvents, PointerOverUiFollowsTheMouse) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    t.MakeButton("Pause", canvas, {0, 0});
    t.Pointer(UiSystem::kMousePointer, UiTestWorld::At({0, 0}), PointerPhase::Hover);
    // Without an id the question is about the mouse pointer.
    EXPECT_TRUE(t.ui->IsPointerOverUI());
    t.Pointer(UiSystem::kMousePointer, UiTestWorld::At({500, 300}), PointerPhase::Hover);
    EXPECT_FALSE(t.ui->IsPointerOverUI());
    // Pointer 3 has sent no events, so it is over nothing.
    EXPECT_FALSE(t.ui->IsPointerOverUI(3));
}

TEST(UiEvents, ScriptedClicksReachControlsByPath) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* pausePanel = t.Element("PausePanel", canvas, {0, 0}, {800, 600});
    auto resume = t.MakeButton("ResumeButton", pausePanel, {0, 0});
    auto throttle = t.MakeButton("Throttle", canvas, {700, -300});
    t.Step();

    // The click is complete when the call returns: press, release and click are checked with no
    // step in between.
    EXPECT_TRUE(t.ui->ScriptClick("Canvas/PausePanel/ResumeButton"));
    EXPECT_EQ(*resume.clicks, 1);
    EXPECT_EQ(*resume.presses, 1);
    EXPECT_EQ(*resume.releases, 1);

    EXPECT_TRUE(t.ui->ScriptPress("Canvas/Throttle"));
    EXPECT_TRUE(throttle.button->isPressed());
    // A scripted press has no finger behind it, so it must last over frames until the matching
    // ScriptRelease.
    t.Step(10);
    EXPECT_TRUE(throttle.button->isPressed());
    EXPECT_TRUE(t.ui->ScriptRelease("Canvas/Throttle"));
    EXPECT_EQ(*throttle.presses, 1);
    EXPECT_EQ(*throttle.releases, 1);

    // Starts the warning count from zero, so the 4 at the end are the four refused calls: a hidden
    // button, one that is not interactable, an unknown path, and the release of a button that is
    // not held.
    Debug::ClearRecorded();
    pausePanel->SetActive(false);
    EXPECT_FALSE(t.ui->ScriptClick("Canvas/PausePanel/ResumeButton"));
    pausePanel->SetActive(true);
    resume.button->interactable = false;
    EXPECT_FALSE(t.ui->ScriptClick("Canvas/PausePanel/ResumeButton"));
    EXPECT_FALSE(t.ui->ScriptClick("Canvas/NoSuchButton"));
    EXPECT_FALSE(t.ui->ScriptRelease("Canvas/PausePanel/ResumeButton"));
    EXPECT_EQ(*resume.clicks, 1);
    EXPECT_EQ(Debug::RecordedWarnings().size(), 4u);
}

TEST(UiEvents, DraggingAListTakesThePressAwayFromItsButton) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* view = t.Element("View", canvas, {0, 0}, {600, 400});
    view->AddComponent<Image>();
    GameObject* content = t.Element("Content", view, {0, 0}, {600, 1200}, {0.5f, 1});
    // With its pivot at the top, Content hangs from the view's top edge, 200 units above the
    // centre.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content->GetComponent<RectTransform>();
    sr->horizontal = false;
    auto item = t.MakeButton("Item", content, {0, -100});
    // The button was made with its position at -100; anchoring it to Content's top centre makes
    // that 100 units below the top edge. 200 - 100 = 100 is the height pressed below.
    item.go->GetComponent<RectTransform>()->anchorMin = {0.5f, 1};
    item.go->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    Vector2 p = UiTestWorld::At({0, 100});
    t.Pointer(0, p, PointerPhase::Began);
    EXPECT_TRUE(item.button->isPressed());
    // Under the drag threshold it is still a press.
    t.Pointer(0, p + Vector2{0, -5}, PointerPhase::Moved);
    EXPECT_TRUE(item.button->isPressed());
    EXPECT_FALSE(sr->dragging());
    // Window y grows downwards, so -60 is a move up the screen. It passes the drag threshold, and
    // the scroll view takes the pointer from the button, which is released without a click.
    t.Pointer(0, p + Vector2{0, -60}, PointerPhase::Moved);
    t.Pointer(0, p + Vector2{0, -120}, PointerPhase::Moved);
    EXPECT_TRUE(sr->dragging());
    EXPECT_FALSE(item.button->isPressed());
    t.Pointer(0, p + Vector2{0, -120}, PointerPhase::Ended);
    EXPECT_EQ(*item.clicks, 0);
    EXPECT_EQ(*item.releases, 1);
    // Anchored positions grow upwards, so a finger moving up gives Content a positive y.
    EXPECT_GT(content->GetComponent<RectTransform>()->anchoredPosition.y, 50.0f);
}

// The level strip pattern: a trigger beside a scroll view hears the drag's start and end, and
// a trigger that only listens to drags leaves the click to the button below it.
TEST(UiEvents, EventTriggersTakeOnlyTheEventsTheyHaveActionsFor) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* strip = t.Element("Strip", canvas, {0, 0}, {800, 300});
    strip->AddComponent<Image>();
    GameObject* content = t.Element("Content", strip, {0, 0}, {2400, 300});
    auto* sr = strip->AddComponent<ScrollRect>();
    sr->content = content->GetComponent<RectTransform>();
    sr->vertical = false;
    auto* trigger = strip->AddComponent<EventTrigger>();
    int begins = 0, ends = 0, drags = 0;
    // The trigger gets drag listeners but none for clicks, so the tap below must pass it by and
    // reach Page.
    trigger->beginDrag.AddListener([&] { ++begins; });
    trigger->endDrag.AddListener([&] { ++ends; });
    trigger->drag.AddListener([&] { ++drags; });
    auto page = t.MakeButton("Page", content, {0, 0});

    t.Tap(0, UiTestWorld::At({0, 0}));
    EXPECT_EQ(*page.clicks, 1);
    EXPECT_EQ(begins, 0);

    Vector2 p = UiTestWorld::At({0, 0});
    t.Pointer(0, p, PointerPhase::Began);
    t.Pointer(0, p + Vector2{-40, 0}, PointerPhase::Moved);
    t.Pointer(0, p + Vector2{-90, 0}, PointerPhase::Moved);
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(sr->dragging());
    t.Pointer(0, p + Vector2{-90, 0}, PointerPhase::Ended);
    EXPECT_EQ(ends, 1);
    // Both moves count: the one that starts the drag at -40 reports a drag as well as the begin,
    // and the one to -90 adds the second.
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(*page.clicks, 1);
    // Content is 2400 wide in an 800 wide strip and starts centred, so it has 800 units to go
    // either way. Dragging left makes x negative.
    EXPECT_LT(content->GetComponent<RectTransform>()->anchoredPosition.x, -40.0f);

    // Clicks on a plain picture reach a trigger that asks for them.
    GameObject* logo = t.Element("Logo", canvas, {0, 400}, {200, 120});
    logo->AddComponent<Image>();
    auto* logoTrigger = logo->AddComponent<EventTrigger>();
    int downs = 0, clicks = 0;
    logoTrigger->pointerDown.AddListener([&] { ++downs; });
    logoTrigger->pointerClick.AddListener([&] { ++clicks; });
    // Logo spans 340 to 460 units up, clear of the strip, which ends at 150, so the strip's
    // trigger plays no part.
    t.Tap(1, UiTestWorld::At({0, 400}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace nr::test
