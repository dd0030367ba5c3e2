/*
 * Checks how a world drives its objects: the order of lifecycle hooks, the number of fixed steps
 * per frame, object lookup, component casts, transform composition and survival across a scene
 * change. A table of cases feeds one parameterised test, where each case acts on a fresh TestWorld
 * and the shared Probe log is compared with the expected text. The plain tests mostly build a
 * small hierarchy and check return values directly. Since the log is static and outlives a test,
 * it is cleared before the part being measured.
 */
#include <gtest/gtest.h>

#include "object/Probe.h"
#include "platform/object/ProjectSettings.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

struct LifecycleCase {
    const char* name;
    std::function<void(TestWorld&)> act;
    std::vector<std::string> expected;  // the log after act, in order
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, RunsHooksInOrder) {
    TestWorld tw;
    RegisterProbe();
    Probe::Log().clear();
    GetParam().act(tw);
    // The comparison happens while tw is still alive, so hooks run by tearing the world down
    // cannot reach the compared log.
    EXPECT_EQ(Probe::Log(), GetParam().expected);
}

// The label is set before attaching because attaching can run Awake and OnEnable at once, and
// these would otherwise log under the default label "p". Ownership moves to the object, so the
// returned pointer is only borrowed.
Probe* AddLabelled(GameObject* go, const std::string& label) {
    auto p = std::make_unique<Probe>();
    p->label = label;
    return static_cast<Probe*>(go->AttachComponent(std::move(p)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(LifecycleCase{"created_then_one_frame",
                                    [](TestWorld& tw) {
                                        AddLabelled(tw->CreateObject("a"), "a");
                                        // The frame is exactly one fixed step long, so FixedUpdate
                                        // appears once, after Start and before Update.
                                        tw.Step(1, 0.02f);
                                    },
                                    {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
                      LifecycleCase{"inactive_object_waits_for_activation",
                                    [](TestWorld& tw) {
                                        GameObject* go = tw->CreateObject("a");
                                        go->SetActive(false);
                                        AddLabelled(go, "a");
                                        // Nothing is logged by this frame: an inactive object
                                        // holds back even Awake.
                                        tw.Step(1, 0.02f);
                                        Probe::Log().push_back("--");
                                        // No frame follows, so Awake and OnEnable must come from
                                        // this call itself, and Start is absent from the list.
                                        go->SetActive(true);
                                    },
                                    {"--", "a:Awake", "a:OnEnable"}},
                      LifecycleCase{"inactive_parent_blocks_child",
                                    [](TestWorld& tw) {
                                        GameObject* parent = tw->CreateObject("parent");
                                        parent->SetActive(false);
                                        GameObject* child = tw->CreateObject("child", parent->transform());
                                        AddLabelled(child, "c");
                                        tw.Step(1, 0.02f);
                                        Probe::Log().push_back("--");
                                        parent->SetActive(true);
                                        tw.Step(1, 0.02f);
                                        parent->SetActive(false);
                                    },
                                    {"--", "c:Awake", "c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update",
                                     "c:LateUpdate", "c:OnDisable"}},
                      LifecycleCase{"created_during_update_starts_next_frame",
                                    [](TestWorld& tw) {
                                        Probe* a = AddLabelled(tw->CreateObject("a"), "a");
                                        tw.Step(1, 0.02f);
                                        Probe::Log().clear();
                                        World* w = &tw.world();
                                        // b is attached in the middle of the Update pass: its
                                        // Awake and OnEnable land between a:Update and
                                        // a:LateUpdate, but it gets no Start, Update or LateUpdate
                                        // until the next frame, where b:Start comes ahead of
                                        // a:Update.
                                        a->onUpdate = [w, a] {
                                            AddLabelled(w->CreateObject("b"), "b");
                                            a->onUpdate = nullptr;
                                        };
                                        tw.Step(1, 0.0001f);  // no fixed step this frame
                                        Probe::Log().push_back("--");
                                        tw.Step(1, 0.0001f);
                                    },
                                    {"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate", "--", "b:Start", "a:Update",
                                     "b:Update", "a:LateUpdate", "b:LateUpdate"}},
                      LifecycleCase{"destroyed_during_update_goes_at_frame_end",
                                    [](TestWorld& tw) {
                                        Probe* a = AddLabelled(tw->CreateObject("a"), "a");
                                        tw.Step(1, 0.0001f);
                                        Probe::Log().clear();
                                        // The expected list has no a:LateUpdate, so after this
                                        // call the object gets only OnDisable and OnDestroy in the
                                        // rest of the frame.
                                        a->onUpdate = [a] { Object::Destroy(a->gameObject()); };
                                        tw.Step(1, 0.0001f);
                                    },
                                    {"a:Update", "a:OnDisable", "a:OnDestroy"}},
                      LifecycleCase{"disable_and_enable_component",
                                    [](TestWorld& tw) {
                                        Probe* a = AddLabelled(tw->CreateObject("a"), "a");
                                        // Awake and OnEnable have already run on attaching, so
                                        // this yields OnDisable but leaves Start pending. The 0.02
                                        // s frame then logs no Start, FixedUpdate or Update.
                                        a->enabled = false;
                                        tw.Step(1, 0.02f);
                                        a->enabled = true;
                                        // Start was not used up while disabled, so it runs in the
                                        // first enabled frame, after the second OnEnable. The tiny
                                        // frame keeps FixedUpdate out of the list.
                                        tw.Step(1, 0.0001f);
                                    },
                                    {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start", "a:Update",
                                     "a:LateUpdate"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LifecycleTime, FixedStepsFollowTimeScale) {
    struct Row {
        float scale;
        int expectedFixed;
    };
    // One second of 60 Hz frames with a 0.02 s step: 50 steps at scale 1, 15 at 0.3, none at 0.
    for (Row r : {Row{1.0f, 50}, Row{0.3f, 15}, Row{0.0f, 0}}) {
        TestWorld tw;
        RegisterProbe();
        Probe::Log().clear();
        AddLabelled(tw->CreateObject("a"), "a");
        Time::timeScale = r.scale;
        tw.Step(60, 1.0f / 60.0f);
        // One step of slack, because sums of 1/60 in floating point can fall just short of or past
        // a multiple of 0.02.
        EXPECT_NEAR(CountLog("a:FixedUpdate"), r.expectedFixed, 1) << "scale " << r.scale;
        EXPECT_EQ(CountLog("a:Update"), 60) << "per-frame calls run at any scale";
        EXPECT_NEAR(Time::time, r.scale * 1.0, 1e-4);
        EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-4);
    }
}

TEST(LifecycleTime, SlowFrameIsCappedNotSpiralling) {
    // A five-second hitch with 0.02 s steps: the step cap (8 a frame) or, when that is higher,
    // the frame-time cap (Time::maximumDeltaTime, 1/3 s: 16 steps) limits the catching up.
    struct Row {
        int maxSteps;
        int expected;
    };
    // Uncapped, 5 s would need 250 steps. In the second row 1/3 divided by 0.02 is 16.67, so 16
    // whole steps run and the cap of 100 is not reached.
    for (Row row : {Row{8, 8}, Row{100, 16}}) {
        TestWorld tw;
        RegisterProbe();
        ProjectSettings::Get().maxFixedStepsPerFrame = row.maxSteps;
        Probe::Log().clear();
        AddLabelled(tw->CreateObject("a"), "a");
        tw.Step(1, 5.0f);
        EXPECT_EQ(CountLog("a:FixedUpdate"), row.expected) << "step cap " << row.maxSteps;
        Probe::Log().clear();
        // With a cap of 8, the steps use 0.16 s of the 1/3 s and leave about 0.17 s; carried over,
        // that would give 8 steps here instead of 1. In the other row only about 0.013 s is left,
        // which with 0.02 still makes one step.
        tw.Step(1, 0.02f);
        EXPECT_EQ(CountLog("a:FixedUpdate"), 1) << "no backlog carried into the next frame, step cap " << row.maxSteps;
    }
}

TEST(Objects, FindByNameTagTypeAndHierarchy) {
    TestWorld tw;
    RegisterProbe();
    GameObject* root = tw->CreateObject("Root");
    GameObject* child = tw->CreateObject("Child", root->transform());
    GameObject* grand = tw->CreateObject("Grand", child->transform());
    grand->tag = "Player";
    Probe* p = grand->AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("Grand"), grand);
    EXPECT_EQ(GameObject::Find("Root/Child/Grand"), grand);
    EXPECT_EQ(GameObject::FindWithTag("Player"), grand);
    EXPECT_EQ(FindObjectOfType<Probe>(), p);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
    // The upward search starts at the component's own object, so the answer is grand's own
    // Transform, not child's.
    EXPECT_EQ(p->GetComponentInParent<Transform>(), grand->transform());
    EXPECT_EQ(grand->transform()->root(), root->transform());
    // Switching off the middle object hides grand, though its own flag stays set: activeSelf is
    // true while activeInHierarchy is false. The component search finds the probe again only when
    // inactive objects are asked for by passing true.
    child->SetActive(false);
    EXPECT_EQ(GameObject::Find("Grand"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
    EXPECT_FALSE(grand->activeInHierarchy());
    EXPECT_TRUE(grand->activeSelf());
}

// An interface that is a second base sits at an offset inside the component; a lookup must give
// the same pointer dynamic_cast gives, the first time and every time after, for each class.
struct Steerable {
    virtual ~Steerable() = default;
    float angle = 0;
};
// Probe is the first base, so the Steerable part has an address different from the component's.
struct SteeredProbe : Probe, Steerable {};
struct PlainProbe : Probe {};

TEST(Objects, ComponentLookupsThroughASecondBaseGiveTheCastPointer) {
    TestWorld tw;
    GameObject* a = tw->CreateObject("a");
    GameObject* b = tw->CreateObject("b");
    auto* plain = a->AddComponent<PlainProbe>();
    auto* steered = a->AddComponent<SteeredProbe>();
    auto* other = b->AddComponent<SteeredProbe>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->GetComponent<Steerable>(), dynamic_cast<Steerable*>(steered)) << "round " << round;
        // Shows that the offset is real: if both addresses were equal, a lookup that forgot to
        // adjust the pointer would pass as well.
        EXPECT_NE(static_cast<void*>(a->GetComponent<Steerable>()), static_cast<void*>(steered));
        EXPECT_EQ(b->GetComponent<Steerable>(), static_cast<Steerable*>(other));
        EXPECT_EQ(a->GetComponent<Probe>(), plain) << "the first match in component order";
        EXPECT_EQ(a->GetComponents<Probe>(), (std::vector<Probe*>{plain, steered}));
        EXPECT_EQ(b->GetComponent<PlainProbe>(), nullptr);
    }
    a->GetComponent<Steerable>()->angle = 3;
    EXPECT_EQ(steered->angle, 3);
}

TEST(Objects, TransformsComposeThroughParents) {
    TestWorld tw;
    GameObject* a = tw->CreateObject("a");
    GameObject* b = tw->CreateObject("b", a->transform());
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    b->transform()->SetLocalPosition({0, 0, 1});
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);  // +Z turned 90 degrees about Y points along +X
    EXPECT_NEAR(p.z, 0, 1e-4);
    // Passing true keeps the world pose, so x stays at 11 and the parent's 90 degree yaw becomes
    // b's own.
    b->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(b->transform()->position().x, 11, 1e-4);
    EXPECT_NEAR(b->transform()->eulerAngles().y, 90, 1e-3);
}

// A move marks the subtree once: further moves before anyone looks stop at the marked part. What
// a reader saw must still change on every later move above it, and world poses stay right.
TEST(Objects, TransformVersionsChangeForEveryMoveAReaderCouldMiss) {
    TestWorld tw;
    Transform* root = tw->CreateObject("root")->transform();
    Transform* mid = tw->CreateObject("mid", root)->transform();
    Transform* leaf = tw->CreateObject("leaf", mid)->transform();
    mid->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({0, 0, 1});

    // Reading the version counts as looking, even without asking for a pose, so the next move
    // above must change the number again.
    uint64_t seen = leaf->version();
    root->SetPosition({1, 0, 0});
    EXPECT_NE(leaf->version(), seen) << "moved through the root";
    seen = leaf->version();
    // The root is still dirty (no world pose read since), but the leaf's version was read.
    root->SetPosition({2, 0, 0});
    EXPECT_NE(leaf->version(), seen) << "second move while the root's pose was never computed";
    seen = leaf->version();
    mid->SetLocalPosition({0, 2, 0});
    root->SetPosition({3, 0, 0});  // stops at mid, which nobody has read since its move
    EXPECT_NE(leaf->version(), seen);
    EXPECT_EQ(leaf->position(), Vector3(3, 2, 1));

    // Moves with nothing read in between, then a read at the bottom.
    root->SetPosition({4, 0, 0});
    mid->SetLocalPosition({0, 3, 0});
    root->SetPosition({5, 0, 0});
    EXPECT_EQ(leaf->position(), Vector3(5, 3, 1));

    // A version read on another branch does not hide a move from this one.
    Transform* side = tw->CreateObject("side", root)->transform();
    uint64_t leafSeen = leaf->version();
    // Only side is read between the two root moves, so the leaf must still differ from leafSeen
    // although the last reader was on the sibling branch.
    root->SetPosition({6, 0, 0});
    (void)side->version();
    root->SetPosition({7, 0, 0});
    EXPECT_NE(leaf->version(), leafSeen);
    EXPECT_EQ(leaf->position(), Vector3(7, 3, 1));

    // Re-parented under a parent that is itself waiting to be computed.
    Transform* other = tw->CreateObject("other")->transform();
    other->SetPosition({0, 10, 0});
    seen = leaf->version();
    // Passing false keeps the local position (0, 0, 1), so the leaf jumps to its new parent: with
    // other at y = 20 it ends at (0, 20, 1).
    leaf->SetParent(other, false);
    EXPECT_NE(leaf->version(), seen);
    other->SetPosition({0, 20, 0});
    EXPECT_EQ(leaf->position(), Vector3(0, 20, 1));
}

TEST(Objects, SurvivorsOutliveSceneReplacement) {
    TestWorld tw;
    GameObject* keep = tw->CreateObject("Keep");
    Object::DontDestroyOnLoad(keep);
    // Only the parent is marked; the child survives through being under it.
    GameObject* child = tw->CreateObject("KeepChild", keep->transform());
    // Held as a Ref because that turns false once the object is destroyed, which a raw pointer
    // could not show.
    Ref<GameObject> gone = tw->CreateObject("Gone");
    tw->DestroyNonSurvivors();
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameObject::Find("Keep"), keep);
    EXPECT_EQ(GameObject::Find("KeepChild"), child);
}

}  // namespace
