// The career scene's dialogues at the window shapes players have: every caption, line of text
// and button of a dialogue shows whole on screen, from a 4:3 tablet to a 21:9 phone.
#include <gtest/gtest.h>

#include <string>

#include "career/DialogueFit.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

TEST(DialogueFit, ScalesDownOnlyWhereTheCanvasIsShortOrNarrow) {
    const Vector2 area{1920, 1080};
    struct Case {
        Vector2 canvas;
        float scale;
    } cases[] = {
        {{1920, 1080}, 1.0f},     // 16:9
        {{2600, 1200}, 1.0f},     // larger both ways: never enlarged
        {{2146, 966}, 0.8944f},   // 20:9 phone under the HUD's blended canvas scale
        {{1663, 1247}, 0.8661f},  // 4:3 tablet
        {{0, 0}, 1.0f},           // no window yet
    };
    for (const Case& c : cases) EXPECT_NEAR(DialogueFit::ScaleFor(c.canvas, area), c.scale, 1e-3f) << c.canvas.x;
}

// Every active text and button under `root` lies inside the window.
void ExpectOnScreen(GameObject* root, const std::string& what) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    auto check = [&](Component* c) {
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt || !c->gameObject()->activeInHierarchy()) return;
        Rect r = rt->screenRect();
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.xMax() <= w + 1 && r.yMax() <= h + 1)
            << what << ": " << c->gameObject()->name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height
            << " in a " << w << "x" << h << " window";
    };
    for (Text* t : root->GetComponentsInChildren<Text>()) check(t);
    for (Button* b : root->GetComponentsInChildren<Button>()) check(b);
}

TEST(CareerDialogues, ShowWholeOnEveryWindowShape) {
    struct Shape {
        int width, height;
    } shapes[] = {{1024, 768}, {1280, 720}, {1560, 720}, {2400, 1080}, {2560, 1080}};
    // Each dialogue with the panels it shows together.
    const std::vector<std::vector<std::string>> dialogues = {
        {"Canvas/Pause"},
        {"Canvas/GameOver"},
        {"Canvas/LevelClear", "Canvas/LevelClear/Normal", "Canvas/LevelClear/Window/LevelClearPanel"},
        {"Canvas/LevelClear", "Canvas/LevelClear/Reward", "Canvas/LevelClear/Window/LevelClearPanel"},
        {"Canvas/LevelClear", "Canvas/LevelClear/Reward", "Canvas/LevelClear/NewBike"},
        {"Canvas/LevelClear", "Canvas/LevelClear/Window/FunModeUnlockedPanel"},
        {"Canvas/AllLevelsCompleted"},
        {"Canvas/NoInternet"},
    };
    for (Shape s : shapes) {
        std::string where = std::to_string(s.width) + "x" + std::to_string(s.height);
        test::TestWorld tw(1.0f / 60.0f);
        tw.SetWindowSize(s.width, s.height);
        tw.Load("2");
        tw.Step(2);
        for (const auto& panels : dialogues) {
            std::vector<GameObject*> shown;
            for (const std::string& path : panels) {
                GameObject* o = tw->FindByPath(path);
                ASSERT_NE(o, nullptr) << path;
                if (!o->activeSelf()) {
                    o->SetActive(true);
                    shown.push_back(o);
                }
            }
            tw.Step(1);
            ExpectOnScreen(tw->FindByPath(panels.back()), panels.back() + " at " + where);
            ExpectOnScreen(tw->FindByPath(panels.front()), panels.front() + " at " + where);
            for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace nr
