/*
 * Drives the scene-authored tween components from JSON fields, as a loaded scene would, and checks
 * what they write to images, text and transforms. ApplyFields fills a component through its
 * reflected field readers, and Call invokes its methods by name through a SceneAction. Fields have
 * to be set before the first step, because the component makes its tween during that frame and
 * moves from the next one. Expected values therefore count one frame fewer than were stepped when
 * a tween starts by itself.
 */
#include <gtest/gtest.h>

#include "TweenTestWorld.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/TypeRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenVisualManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace nr::test {
namespace {

// Sets a component's fields from scene data the way the loader does.
void ApplyFields(Component* c, const nlohmann::json& fields) {
    LoadContext ctx;
    for (auto& [key, value] : fields.items()) {
        const FieldInfo* f = c->typeInfo()->FindField(key);
        // ASSERT_NE leaves only this helper, so a wrong key drops the remaining fields and the
        // fixups while the calling test goes on.
        ASSERT_NE(f, nullptr) << key;
        ctx.field = key;
        f->read(c, value, ctx);
    }
    ctx.RunFixups();
}

// Finds the component by type name and the method by its name; the result tells the caller whether
// the action ran.
bool Call(GameObject* go, const char* method) {
    SceneAction a;
    a.target = go;
    a.component = "TweenAnimation";
    a.method = method;
    return a.Invoke();
}

// Members are built in order, so the world exists before the objects made in it. The constructor
// doesn't step, which leaves the start-up frame to the test.
struct Banner {
    TweenTestWorld w;
    GameObject* canvas = w.tw->CreateObject("Canvas");
    GameObject* go = w.tw->CreateObject("PowerUpImage", canvas->transform());
    Image* img = nullptr;
    TweenAnimation* anim = nullptr;

    explicit Banner(const nlohmann::json& fields) {
        canvas->AddComponent<Canvas>();
        go->AddComponent<RectTransform>();
        img = go->AddComponent<Image>();
        anim = go->AddComponent<TweenAnimation>();
        ApplyFields(anim, fields);
    }
};

TEST(TweenAnimation, SceneActionsPlayRewindRestartAndComplete) {
    Banner b({{"kind", "Fade"}, {"from", 1}, {"to", 0}, {"duration", 0.5}, {"ease", "Linear"}, {"autoPlay", false}});
    int completes = 0;
    b.anim->onComplete.AddListener([&] { ++completes; });
    b.w.Step(3);
    EXPECT_EQ(b.img->color.a, 1.0f);

    ASSERT_TRUE(Call(b.go, "Play"));
    // 0.2 s of a 0.5 s fade from 1 to 0 leaves 1 - 0.4 = 0.6.
    b.w.Step(2);
    EXPECT_NEAR(b.img->color.a, 0.6f, 1e-4f);
    ASSERT_TRUE(Call(b.go, "Pause"));
    b.w.Step(2);
    EXPECT_NEAR(b.img->color.a, 0.6f, 1e-4f);

    ASSERT_TRUE(Call(b.go, "Complete"));
    EXPECT_EQ(b.img->color.a, 0.0f);
    EXPECT_EQ(completes, 1);

    ASSERT_TRUE(Call(b.go, "Rewind"));
    EXPECT_EQ(b.img->color.a, 1.0f);
    b.w.Step(2);
    EXPECT_EQ(b.img->color.a, 1.0f);

    ASSERT_TRUE(Call(b.go, "Restart"));
    b.w.Step(5);
    EXPECT_EQ(b.img->color.a, 0.0f);
    EXPECT_EQ(completes, 2);
    ASSERT_TRUE(Call(b.go, "PlayBackwards"));
    b.w.Step(5);
    EXPECT_EQ(b.img->color.a, 1.0f);
    // Still there to be played again.
    ASSERT_TRUE(Call(b.go, "Restart"));
    b.w.Step(1);
    EXPECT_NEAR(b.img->color.a, 0.8f, 1e-4f);
}

TEST(TweenAnimation, AutoPlayedLoopsFromSceneData) {
    Banner b({{"kind", "Scale"},
              {"to", 1.5},
              {"duration", 0.4},
              {"ease", "InOutSine"},
              {"loops", -1},
              {"loopType", "Yoyo"},
              {"delay", 0.2}});
    // Made when the component starts, during the first frame; it moves from the next one.
    b.w.Step(3);
    EXPECT_EQ(b.go->transform()->localScale(), Vector3(1, 1, 1));
    // The first frame made the tween and two more used up the 0.2 s delay, so these four cover one
    // 0.4 s loop up to 1.5; the next four yoyo back to 1.
    b.w.Step(4);
    EXPECT_NEAR(b.go->transform()->localScale().x, 1.5f, 1e-4f);
    b.w.Step(4);
    EXPECT_NEAR(b.go->transform()->localScale().y, 1.0f, 1e-4f);
    // Halfway through the third loop InOutSine gives 0.5, so the scale is 1 + 0.5 * 0.5 = 1.25.
    b.w.Step(2);
    EXPECT_NEAR(b.go->transform()->localScale().z, 1.25f, 1e-4f);
    EXPECT_TRUE(b.anim->tween()->IsPlaying());
}

TEST(TweenAnimation, TypewriterAndMoveKinds) {
    TweenTestWorld w;
    GameObject* canvas = w.tw->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = w.tw->CreateObject("Label", canvas->transform());
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    auto* type = label->AddComponent<TweenAnimation>();
    ApplyFields(type, {{"kind", "Text"}, {"from", ""}, {"to", "GO!"}, {"duration", 0.3}, {"ease", "Linear"}});
    auto* slide = label->AddComponent<TweenAnimation>();
    ApplyFields(slide, {{"kind", "AnchorPos"},
                        {"to", nlohmann::json::array({100, 0})},
                        {"duration", 0.2},
                        {"ease", "Linear"},
                        {"isRelative", true},
                        {"unscaledTime", true}});
    Time::timeScale = 0;
    // The first frame makes both tweens. In the second only the unscaled slide advances, 0.1 s of
    // its 0.2 s, which is 50 of 100 units.
    w.Step(2);
    EXPECT_EQ(text->text, "");
    EXPECT_NEAR(label->GetComponent<RectTransform>()->anchoredPosition.x, 50.0f, 1e-3f);
    Time::timeScale = 1;
    w.Step(3);
    EXPECT_EQ(text->text, "GO!");
    EXPECT_NEAR(label->GetComponent<RectTransform>()->anchoredPosition.x, 100.0f, 1e-3f);
}

TEST(TweenAnimation, BadTweenDataIsRefused) {
    TweenTestWorld w;
    GameObject* go = w.tw->CreateObject("Thing");
    auto* anim = go->AddComponent<TweenAnimation>();
    const FieldInfo* ease = anim->typeInfo()->FindField("ease");
    const FieldInfo* to = anim->typeInfo()->FindField("to");
    LoadContext ctx;
    EXPECT_THROW(ease->read(anim, nlohmann::json("Wobbly"), ctx), LoadError);
    EXPECT_THROW(to->read(anim, nlohmann::json::array({1, 2, 3, 4, 5}), ctx), LoadError);
    EXPECT_THROW(to->read(anim, nlohmann::json::object(), ctx), LoadError);
    // A kind whose component is missing logs once and makes no tween.
    ApplyFields(anim, {{"kind", "FillAmount"}, {"to", 0.5}});
    w.Step(2);
    EXPECT_EQ(anim->tween(), nullptr);
}

TEST(TweenAnimation, VisualManagerReplaysOnEveryShow) {
    Banner b({{"kind", "Fade"}, {"from", 0}, {"to", 1}, {"duration", 0.3}, {"ease", "Linear"}});
    b.go->AddComponent<TweenVisualManager>();
    b.w.Step(4);
    EXPECT_EQ(b.img->color.a, 1.0f);
    // Hiding rewinds at once: alpha is back at 0 before another frame runs.
    b.go->SetActive(false);
    EXPECT_EQ(b.img->color.a, 0.0f);
    b.w.Step(2);
    b.go->SetActive(true);
    // A replay needs no start-up frame, so one step already gives 0.1 / 0.3 = 0.3333.
    b.w.Step(1);
    EXPECT_NEAR(b.img->color.a, 0.3333f, 1e-3f);
    // Destroying the component stops its tween.
    Object::Destroy(b.anim);
    b.w.Step(1);
    // The value is sampled after a frame has carried out the destroy, so the check doesn't depend
    // on whether the tween moved during it.
    float a = b.img->color.a;
    b.w.Step(3);
    EXPECT_EQ(b.img->color.a, a);
}

TEST(TweenPath, MovesEvenlyAlongWaypointsAndFacesTheWay) {
    TweenTestWorld w;
    GameObject* prop = w.tw->CreateObject("Prop");
    prop->transform()->SetPosition({1, 0, 1});
    // Both waypoints are offsets from the start (1, 0, 1), so the path runs through (11, 0, 1) to
    // (11, 0, 11): 20 units in 2 s, or 10 per second.
    auto* path = prop->AddComponent<TweenPath>();
    ApplyFields(
        path,
        {{"waypoints", {{10, 0, 0}, {10, 0, 10}}}, {"duration", 2.0}, {"ease", "Linear"}, {"orientToPath", true}});
    w.Step(6);  // made at the first frame's start-up, moving from the second: 0.5 s in
    EXPECT_LT(Vector3::Distance(prop->transform()->position(), {6, 0, 1}), 1e-3f);
    EXPECT_LT(Vector3::Distance(prop->transform()->forward(), {1, 0, 0}), 1e-3f);
    // 1.5 s in, 15 units are covered: 10 along x and 5 along z, past the corner, so it now faces
    // along z.
    w.Step(10);
    EXPECT_LT(Vector3::Distance(prop->transform()->position(), {11, 0, 6}), 1e-3f);
    EXPECT_LT(Vector3::Distance(prop->transform()->forward(), {0, 0, 1}), 1e-3f);
    path->Rewind();
    EXPECT_LT(Vector3::Distance(prop->transform()->position(), {1, 0, 1}), 1e-3f);
    path->Complete();
    EXPECT_LT(Vector3::Distance(prop->transform()->position(), {11, 0, 11}), 1e-3f);

    // A curve passes through its nodes and keeps its symmetry.
    std::vector<Vector3> nodes{{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
    EXPECT_EQ(TweenPath::PointAlong(nodes, TweenPathType::CatmullRom, 0), Vector3(0, 0, 0));
    EXPECT_LT(Vector3::Distance(TweenPath::PointAlong(nodes, TweenPathType::CatmullRom, 1), {10, 0, 0}), 1e-4f);
    EXPECT_LT(Vector3::Distance(TweenPath::PointAlong(nodes, TweenPathType::CatmullRom, 0.5f), {5, 5, 0}), 0.05f);
    // Scene actions reach it like any authored tween.
    SceneAction a;
    a.target = prop;
    // The action names TweenComponent although the object carries a TweenPath, so the lookup has
    // to find the path under that name as well.
    a.component = "TweenComponent";
    a.method = "Restart";
    EXPECT_TRUE(a.Invoke());
}

}  // namespace
}  // namespace nr::test
