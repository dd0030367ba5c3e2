/*
 * Checks how RectTransform and Canvas turn anchors, pivots, offsets, rotation and scale into
 * window rectangles. The first test calls the scale formula directly; the others build a small UI
 * tree in a UiTestWorld and compare screenRect() with hand-worked pixels. Anchored positions and
 * transform positions run y up while screen rectangles run y down from the top left, so expected
 * tops are subtracted from the window height or centre.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestWorld.h"
#include "platform/ui/UiLayout.h"

namespace nr::test {
namespace {

// Takes the top-left corner and size in window pixels. The 0.05 pixel tolerance absorbs float
// rounding at fractional canvas scales, and EXPECT rather than ASSERT lets one failure report all
// four values.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.05f);
    EXPECT_NEAR(r.y, y, 0.05f);
    EXPECT_NEAR(r.width, w, 0.05f);
    EXPECT_NEAR(r.height, h, 0.05f);
}

TEST(UiLayout, CanvasScaleBlendsWidthAndHeightLogarithmically) {
    struct Case {
        float w, h, match;
        ScreenMatchMode mode;
        float scale;
    } cases[] = {
        {1920, 1080, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {1280, 720, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 2.0f / 3.0f},
        {3840, 2160, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 2.0f},
        {2560, 1080, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 4.0f / 3.0f},
        {2560, 1080, 1.0f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {2560, 1080, 0.5f, ScreenMatchMode::MatchWidthOrHeight, std::sqrt(4.0f / 3.0f)},
        {1080, 1920, 1.0f, ScreenMatchMode::MatchWidthOrHeight, 1920.0f / 1080.0f},
        {2400, 1080, 0.5f, ScreenMatchMode::Expand, 1.0f},
        {1024, 768, 0.5f, ScreenMatchMode::Expand, 1024.0f / 1920.0f},
        {1024, 768, 0.5f, ScreenMatchMode::Shrink, 768.0f / 1080.0f},
    };
    // The ratios to the 1920x1080 reference decide each case. 2560x1080 gives 4/3 and 1, whose
    // halfway blend in log space is sqrt(4/3), not 7/6. 1024x768 gives 0.533 and 0.711: Expand
    // takes the smaller, Shrink the larger.
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ComputeScale({c.w, c.h}, {1920, 1080}, c.match, c.mode), c.scale, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match << " mode " << static_cast<int>(c.mode);
}

// Anchored elements keep their distance to the edges they are anchored to, in scaled units,
// whatever the window.
TEST(UiLayout, AnchorsFollowTheWindowAtTwoSizes) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
        UiTestWorld t(w, h);
        GameObject* canvas = t.MakeCanvas();
        float s = canvas->GetComponent<Canvas>()->scaleFactor();

        GameObject* corner = t.Element("Corner", canvas, {-20, -20}, {200, 100}, {1, 1});
        // The anchored position places the pivot, so the top right corner sits 20 units in from
        // both edges and the left edge is 220 units from the right.
        corner->GetComponent<RectTransform>()->pivot = {1, 1};
        // With stretched anchors the size is added to the parent's: -100 and -60 leave margins of
        // 50 and 30 units on each side.
        GameObject* inset = t.Element("Inset", canvas, {}, {-100, -60});
        auto* irt = inset->GetComponent<RectTransform>();
        irt->anchorMin = {0, 0};
        irt->anchorMax = {1, 1};
        GameObject* child = t.Element("Child", inset, {0, 0}, {40, 40}, {0, 0});
        child->GetComponent<RectTransform>()->pivot = {0, 0};

        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), w - 220 * s, 20 * s, 200 * s, 100 * s);
        ExpectRect(irt->screenRect(), 50 * s, 30 * s, w - 100 * s, h - 60 * s);
        // Bottom-left of the inset panel, in window pixels (y down).
        ExpectRect(child->GetComponent<RectTransform>()->screenRect(), 50 * s, h - 30 * s - 40 * s, 40 * s, 40 * s);
    }
}

TEST(UiLayout, RotationAndScaleTurnAboutThePivot) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* e = t.Element("Needle", canvas, {100, 0}, {200, 40});
    auto* rt = e->GetComponent<RectTransform>();
    rt->pivot = {0, 0.5f};
    // The rectangle expected below is the box around the turned corners, so width and height swap.
    e->transform()->SetLocalEulerAngles({0, 0, 90});
    // Pivot at the left end: turning a quarter points the needle straight up from it.
    ExpectRect(rt->screenRect(), 960 + 100 - 20, 540 - 200, 40, 200);
    e->transform()->SetLocalEulerAngles({0, 0, 0});
    // Halving the width keeps the left end at 1060; doubling the height spreads evenly about 540,
    // from 500 to 580.
    e->transform()->SetLocalScale({0.5f, 2, 1});
    ExpectRect(rt->screenRect(), 960 + 100, 540 - 40, 100, 80);
}

TEST(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* e = t.Element("Box", canvas, {10, 20}, {100, 100});
    auto* rt = e->GetComponent<RectTransform>();
    t.Step();
    // For a canvas at the root, transform positions are window pixels with y up.
    EXPECT_NEAR(e->transform()->position().x, 970, 1e-3f);
    EXPECT_NEAR(e->transform()->position().y, 560, 1e-3f);
    Vector3 p = e->transform()->localPosition();
    e->transform()->SetLocalPosition(p + Vector3{5, -7, 0});
    t.Step();
    EXPECT_NEAR(rt->anchoredPosition.x, 15, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition.y, 13, 1e-4f);
    // The opposite direction: the transform is read with no frame in between, so the setter must
    // take effect at once.
    rt->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(e->transform()->position().x, 960, 1e-3f);
}

TEST(UiLayout, OffsetsEditBothEdgesIndependently) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* e = t.Element("Bar", canvas, {}, {});
    auto* rt = e->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    // An off-centre pivot shows that the offsets describe edges, whatever the pivot.
    rt->pivot = {0.3f, 0.2f};
    rt->SetOffsetMin({10, 5});
    // The right edge lands at 1920 - 30 = 1890 and the top 65 above the bottom, while the left and
    // bottom set before must stay at 10 and 5.
    rt->SetOffsetMax({-30, 65});
    ExpectRect(rt->screenRect(), 10, 1080 - 65, 1920 - 40, 60);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, 65, 1e-4f);
}

}  // namespace
}  // namespace nr::test
