/*
 * Checks how a camera brain chooses among virtual cameras, blends between them and writes the
 * result to the real camera, and how a virtual camera follows, aims and wobbles. Most cases build
 * a Rig, add named cameras with priorities, change something and then step, since the brain acts
 * on a change in the next frame. Blend checks depend on frame counts: the step that notices a
 * switch shows the blend's start, and time runs from there. The last case loads a scene in which a
 * cart on a path triggers the switches itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/SceneAction.h"
#include "platform/path/PathFollower.h"
#include "platform/render/Camera.h"
#include "testkit/TestWorld.h"

namespace nr::test {
namespace {

// 1/64 s frames: blend times below are whole numbers of frames with no rounding.
constexpr float kDt = 1.0f / 64.0f;

// Position and rotation are compared as distances, so one tolerance covers all axes. The angle
// between the rotations also avoids comparing quaternion components, where q and -q mean the same
// turn.
void ExpectPose(const Transform* t, const Vector3& p, const Quaternion& q, const char* what) {
    EXPECT_NEAR(Vector3::Distance(t->position(), p), 0.0f, 1e-4f) << what;
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), q), 0.0f, 0.05f) << what;
}

// A real camera with a brain, and virtual cameras made on demand.
struct Rig {
    // Must stay the first member: the initialisers below create their objects in this world, and
    // members are initialised in the order they are declared.
    TestWorld tw;
    GameObject* cameraObject = tw->CreateObject("Main Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    CameraBrain* brain = cameraObject->AddComponent<CameraBrain>();
    std::map<std::string, VirtualCamera*> cams;

    // Cameras go live in the order of these calls, which decides ties between equal priorities.
    // The name is both the key in cams and what Shown returns.
    VirtualCamera* Add(const std::string& name, int priority, Vector3 pos = {}, Vector3 euler = {}) {
        GameObject* go = tw->CreateObject(name);
        go->transform()->SetPositionAndRotation(pos, Quaternion::Euler(euler));
        auto* vc = go->AddComponent<VirtualCamera>();
        vc->priority = priority;
        cams[name] = vc;
        return vc;
    }
    void Step(int frames = 1) { tw.Step(frames, kDt); }
    // A dash stands for no live camera, so the tables can expect that outcome as plain text.
    std::string Shown() const {
        VirtualCamera* c = brain->ActiveVirtualCamera();
        return c ? c->gameObject()->name : "-";
    }
};

struct BlendCase {
    const char* name;
    CameraBlendStyle style;
    // Has to be even, because the test steps through it in two halves.
    int frames;           // blend time in frames
    float halfwayWeight;  // share of the way covered at half the blend time
};

class CameraBlendTimes : public ::testing::TestWithParam<BlendCase> {};

// The frames add up to one that sees the switch, half the blend, the other half less one, and a
// last one. For Linear that is 1 + 16 + 15 + 1, so the blend ends exactly 32 frames after its
// start.
TEST_P(CameraBlendTimes, BlendReachesTheTargetPoseInItsBlendTime) {
    const BlendCase& c = GetParam();
    Rig r;
    // Dividing by 64 is exact in binary, so 32 frames give exactly 0.5 s and the end falls on a
    // whole frame.
    r.brain->defaultBlend = {c.style, c.frames * kDt};
    VirtualCamera* a = r.Add("A", 10, {0, 2, -10}, {10, 0, 0});
    VirtualCamera* b = r.Add("B", 5, {20, 6, 10}, {30, 90, 0});
    // The lenses differ so that the blend of the field of view can be followed along with the
    // pose.
    a->lens.fieldOfView = 40;
    b->lens.fieldOfView = 70;
    r.Step(3);
    ExpectPose(r.cameraObject->transform(), {0, 2, -10}, Quaternion::Euler(10, 0, 0), "before the switch");
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 40);

    b->SetPriority(20);
    r.Step();  // the switch is seen; the blend starts from what is shown
    const Vector3 from{0, 2, -10}, to{20, 6, 10};
    // A cut shows the target in the very frame of the switch, although its case also carries a
    // time of 16 frames. There is no blend to measure, so the case ends here.
    if (c.style == CameraBlendStyle::Cut) {
        ExpectPose(r.cameraObject->transform(), to, Quaternion::Euler(30, 90, 0), "a cut");
        EXPECT_FALSE(r.brain->IsBlending());
        return;
    }
    EXPECT_TRUE(r.brain->IsBlending());
    ExpectPose(r.cameraObject->transform(), from, Quaternion::Euler(10, 0, 0), "blend start");

    r.Step(c.frames / 2);
    // The share of the straight line covered equals the blend weight, as long as the position is
    // mixed linearly.
    float covered = Vector3::Distance(from, r.cameraObject->transform()->position()) / Vector3::Distance(from, to);
    EXPECT_NEAR(covered, c.halfwayWeight, 1e-3f);
    // The lens has to use the same weight as the pose: EaseIn at 0.25 gives 40 + 7.5 = 47.5, and
    // EaseOut at 0.75 gives 62.5.
    EXPECT_NEAR(r.camera->fieldOfView, 40 + 30 * c.halfwayWeight, 1e-2f);

    r.Step(c.frames / 2 - 1);
    EXPECT_TRUE(r.brain->IsBlending()) << "one frame before the blend time";
    // Guards against a blend that reports itself running but has already reached its target.
    EXPECT_GT(Vector3::Distance(to, r.cameraObject->transform()->position()), 1e-4f);
    r.Step();
    EXPECT_FALSE(r.brain->IsBlending());
    ExpectPose(r.cameraObject->transform(), to, Quaternion::Euler(30, 90, 0), "at the blend time");
    EXPECT_FLOAT_EQ(r.camera->fieldOfView, 70);
    EXPECT_EQ(r.Shown(), "B");
}

// Halfway weights tell the styles apart: a slow start has covered a quarter, a slow end three
// quarters, and the two symmetric styles half. The differing lengths show that the time is
// honoured too.
INSTANTIATE_TEST_SUITE_P(Styles, CameraBlendTimes,
                         ::testing::Values(BlendCase{"Linear", CameraBlendStyle::Linear, 32, 0.5f},
                                           BlendCase{"EaseInOut", CameraBlendStyle::EaseInOut, 64, 0.5f},
                                           BlendCase{"EaseIn", CameraBlendStyle::EaseIn, 16, 0.25f},
                                           BlendCase{"EaseOut", CameraBlendStyle::EaseOut, 16, 0.75f},
                                           BlendCase{"Cut", CameraBlendStyle::Cut, 16, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CameraBrain, BlendLandsOnACameraThatKeepsMovingAndOverridesPickTheirPair) {
    Rig r;
    r.brain->defaultBlend = {CameraBlendStyle::Linear, 0.5f};
    // The wildcard is listed before the exact pair, so the pair cannot win merely by coming first.
    r.brain->customBlends = {{"Start", "*", {CameraBlendStyle::Cut, 0}},
                             {"Start", "Chase", {CameraBlendStyle::EaseOut, 0.25f}}};
    EXPECT_EQ(r.brain->BlendBetween("Start", "Chase").time, 0.25f) << "the exact pair beats the wildcard";
    EXPECT_EQ(r.brain->BlendBetween("Start", "Other").style, CameraBlendStyle::Cut);
    // No entry starts from Other, so the default blend of 0.5 s applies.
    EXPECT_EQ(r.brain->BlendBetween("Other", "Chase").time, 0.5f);

    GameObject* bike = r.tw->CreateObject("Bike");
    r.Add("Start", 10, {0, 5, -20});
    VirtualCamera* chase = r.Add("Chase", 0);
    // Without damping the camera sits exactly at its offset each frame, so the end pose can be
    // worked out from the bike alone.
    chase->followDamping = {0, 0, 0};
    chase->follow = bike->transform();
    chase->followOffset = {0, 2, -6};
    chase->bindingMode = CameraBindingMode::World;
    r.Step(2);
    chase->SetPriority(50);
    // One frame to see the switch and 16 for the blend. The bike moves 8 / 64 = 0.125 a frame, so
    // it ends at z = 2.125 and the camera at z = -3.875.
    for (int i = 0; i < 16 + 1; ++i) {  // 0.25 s of blend, the bike riding on at 8 m/s
        bike->transform()->SetPosition(bike->transform()->position() + Vector3(0, 0, 8 * kDt));
        r.Step();
    }
    EXPECT_FALSE(r.brain->IsBlending());
    // Compared with the bike's present position: a blend towards the pose that the chase camera
    // had at the switch would end behind it.
    ExpectPose(r.cameraObject->transform(), bike->transform()->position() + Vector3(0, 2, -6), Quaternion::identity(),
               "on the chase camera where it is now");
}

TEST(CameraBrain, ABlendCutShortStartsTheNextFromWhereItGot) {
    Rig r;
    r.brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    r.Add("A", 10, {0, 0, 0});
    VirtualCamera* b = r.Add("B", 0, {64, 0, 0});
    VirtualCamera* c = r.Add("C", 0, {0, 64, 0});
    r.Step();
    b->SetPriority(20);
    // The first frame only starts the blend. The other 16 of 64 frames cover a quarter of the 64
    // units, which puts the view at x = 16.
    r.Step(1 + 16);  // a quarter of the way to B
    EXPECT_NEAR(r.cameraObject->transform()->position().x, 16, 1e-3f);
    c->SetPriority(30);
    // The new blend is at weight zero here, so the view must still be at the mixed pose and not at
    // A or B.
    r.Step();
    EXPECT_NEAR(Vector3::Distance(r.cameraObject->transform()->position(), {16, 0, 0}), 0, 1e-3f)
        << "no jump when the blend changes course";
    // The second blend gets its full second from the moment it began. The quarter already spent on
    // the way to B does not shorten it.
    r.Step(64);
    ExpectPose(r.cameraObject->transform(), {0, 64, 0}, Quaternion::identity(), "at C a blend time later");
}

// Switching cases: cameras A, B, C created in that order with the given priorities, then a
// list of operations made within one frame, then the camera shown. Operations: X.prio=N (code), X.live=0|1 and X.top
// (scene-bound actions), X.obj=0|1 (the object's active flag).
struct SwitchCase {
    const char* name;
    int a, b, c;
    const char* ops;
    const char* shown;
};

class CameraSwitching : public ::testing::TestWithParam<SwitchCase> {};

// Blends are set to cuts, so a single step after the operations shows the chosen camera at its
// exact position.
TEST_P(CameraSwitching, ShowsTheLiveCameraOfHighestPriority) {
    const SwitchCase& sc = GetParam();
    Rig r;
    r.brain->defaultBlend = {CameraBlendStyle::Cut, 0};
    r.Add("A", sc.a, {1, 0, 0});
    r.Add("B", sc.b, {2, 0, 0});
    r.Add("C", sc.c, {3, 0, 0});
    // Lets the brain settle on a first camera, so that the operations act on a running view and
    // not on the initial choice.
    r.Step();
    std::istringstream ops(sc.ops);
    for (std::string op; ops >> op;) {
        VirtualCamera* vc = r.cams.at(op.substr(0, 1));
        // For "C.prio=25" this gives "prio" and the value 25. For "B.top" the find returns npos,
        // the count stays huge and substr stops at the end of the string, giving "top", and the
        // value falls back to 0.
        std::string verb = op.substr(2, op.find('=') - 2);
        int value = op.find('=') == std::string::npos ? 0 : std::stoi(op.substr(op.find('=') + 1));
        if (verb == "prio") {
            vc->SetPriority(value);
        } else if (verb == "obj") {
            vc->gameObject()->SetActive(value != 0);
        } else {
            // Calls the method by its name, the way a scene binding does. SetLive carries a bool
            // argument, while Prioritize goes without one.
            SceneAction act;
            act.target = vc->gameObject();
            act.component = "VirtualCamera";
            act.method = verb == "live" ? "SetLive" : "Prioritize";
            if (verb == "live") {
                act.arg = value != 0;
                act.hasArg = true;
            }
            // A failed call has to stop the case, or an unchanged view could pass for the expected
            // result.
            ASSERT_TRUE(act.Invoke()) << op;
        }
    }
    r.Step();  // all in one frame, as a scene-bound handler does it
    EXPECT_EQ(r.Shown(), sc.shown);
    // The dash is not a key in cams, and at() would throw on it.
    if (std::string(sc.shown) != "-") {
        EXPECT_EQ(r.cameraObject->transform()->position(), r.cams.at(sc.shown)->transform()->position());
    }
}

// Among equal priorities the camera that went live last wins, so creation order gives C until A is
// switched off and on. A priority of zero only lowers a camera, while live=0 or an inactive object
// takes it out, which lets even a lower one take over.
INSTANTIATE_TEST_SUITE_P(Table, CameraSwitching,
                         ::testing::Values(SwitchCase{"HighestPriority", 10, 30, 20, "", "B"},
                                           SwitchCase{"TieGoesToTheLatestLive", 10, 10, 10, "", "C"},
                                           SwitchCase{"GoingLiveAgainWinsTheTie", 10, 10, 10, "A.live=0 A.live=1", "A"},
                                           SwitchCase{"PrioritizeWinsTheTie", 10, 10, 10, "B.top", "B"},
                                           SwitchCase{"RaisedPriority", 10, 20, 5, "C.prio=25", "C"},
                                           SwitchCase{"DroppedToZeroHandsOver", 10, 20, 5, "B.prio=0", "A"},
                                           SwitchCase{"SwitchedOffHandsOverEvenToLower", 5, 20, 1, "B.live=0", "A"},
                                           SwitchCase{"InactiveObjectIsNotLive", 5, 20, 1, "B.obj=0 A.obj=0", "C"},
                                           // A manager's view switch: every view off, then the one wanted on.
                                           SwitchCase{"ViewSwitch", 10, 10, 10, "A.obj=0 B.obj=0 C.obj=0 B.obj=1", "B"},
                                           SwitchCase{"NoneLive", 10, 10, 10, "A.live=0 B.live=0 C.live=0", "-"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The default blend is a full second, so arriving at the camera's pose one step after enabling
// shows that the brain cuts and does not blend from the old view.
TEST(CameraBrain, LeavesTheCameraAloneWhileDisabledAndCutsBackWhenEnabled) {
    Rig r;
    r.brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    VirtualCamera* a = r.Add("A", 10, {1, 2, 3});
    r.Step();
    r.brain->SetBrainEnabled(false);
    r.cameraObject->transform()->SetPosition({50, 50, 50});  // another rig drives it
    a->transform()->SetPosition({4, 5, 6});
    // Several frames are run so that a brain still writing while disabled would overwrite the
    // position set by hand.
    r.Step(3);
    EXPECT_EQ(r.cameraObject->transform()->position(), Vector3(50, 50, 50));
    r.brain->SetBrainEnabled(true);
    r.Step();
    EXPECT_FALSE(r.brain->IsBlending());
    EXPECT_EQ(r.cameraObject->transform()->position(), Vector3(4, 5, 6));
    // Nothing live: the view stays where it was last shown.
    a->SetLive(false);
    r.Step(2);
    EXPECT_EQ(r.cameraObject->transform()->position(), Vector3(4, 5, 6));
    EXPECT_EQ(r.Shown(), "-");
}

// A target at (10, 0, 0) heading along +X with its nose 30 degrees up; offset (0, 2, -6).
struct BindingCase {
    const char* name;
    CameraBindingMode mode;
    Vector3 expected;  // where the camera goes (TargetLocal: computed in the test)
};

class CameraBindings : public ::testing::TestWithParam<BindingCase> {};

// One step is enough, because a camera that goes live is placed on its target at once, without
// damping.
TEST_P(CameraBindings, FollowOffsetIsMeasuredInTheBindingFrame) {
    Rig r;
    GameObject* target = r.tw->CreateObject("Target");
    target->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(-30, 90, 0));
    VirtualCamera* vc = r.Add("Chase", 10);
    vc->bindingMode = GetParam().mode;
    vc->follow = target->transform();
    vc->followOffset = {0, 2, -6};
    r.Step();
    Vector3 expected = GetParam().expected;
    // The full rotation tips the offset along with the nose, which takes the camera to about
    // (3.80, -1.27, 0), below the target.
    if (GetParam().mode == CameraBindingMode::TargetLocal)
        expected = Vector3(10, 0, 0) + Quaternion::Euler(-30, 90, 0) * Vector3(0, 2, -6);
    EXPECT_NEAR(Vector3::Distance(vc->transform()->position(), expected), 0, 1e-4f);
}

// World adds the offset as it is: (10, 0, 0) + (0, 2, -6). TargetHeading turns it by the 90 degree
// yaw alone, making it (-6, 2, 0), which gives (4, 2, 0) and keeps the height at 2 despite the
// raised nose.
INSTANTIATE_TEST_SUITE_P(Modes, CameraBindings,
                         ::testing::Values(BindingCase{"World", CameraBindingMode::World, {10, 2, -6}},
                                           BindingCase{"TargetHeading", CameraBindingMode::TargetHeading, {4, 2, 0}},
                                           BindingCase{"TargetLocal", CameraBindingMode::TargetLocal, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The same quarter second is run once as 15 frames and once as 5. A damping that closed a fixed
// share of the gap per frame would leave very different remainders.
TEST(VirtualCamera, DampingClosesTheGapAtTheSameRateAtAnyFrameRateAndClearedTargetsStop) {
    float remaining[2];
    for (int run = 0; run < 2; ++run) {
        // A fresh rig for each run, so the second starts from the same pose and not from where the
        // first one stopped.
        Rig r;
        GameObject* target = r.tw->CreateObject("Target");
        VirtualCamera* vc = r.Add("Chase", 10);
        vc->bindingMode = CameraBindingMode::World;
        vc->followOffset = {0, 0, -5};
        vc->followDamping = {0.25f, 0.25f, 0.25f};
        vc->follow = vc->lookAt = target->transform();
        r.Step();  // goes live: placed on its target at once
        EXPECT_EQ(vc->transform()->position(), Vector3(0, 0, -5));
        // Moved only after the camera has been placed, so there is a gap of 10 for the damping to
        // close.
        target->transform()->SetPosition({10, 0, 0});
        float dt = run == 0 ? 1.0f / 60 : 1.0f / 20;
        r.tw.Run(0.25, dt);
        // Divided by the initial gap of 10 to give the share left. One damping time leaves about
        // 0.37, so the camera should be near x = 6.3.
        remaining[run] = Vector3::Distance(vc->transform()->position(), {10, 0, -5}) / 10;
        // The look-at damping is shorter: by now it aims at the target.
        EXPECT_LT(
            Vector3::Angle(vc->transform()->forward(), target->transform()->position() - vc->transform()->position()),
            5.0f);

        vc->SetTargets(nullptr, nullptr);
        Vector3 stopped = vc->transform()->position();
        // A large move in the opposite direction, so any leftover following would show clearly
        // within the ten frames.
        target->transform()->SetPosition({-40, 0, 0});
        r.Step(10);
        EXPECT_EQ(vc->transform()->position(), stopped) << "without targets the camera stays where it is";
        EXPECT_EQ(r.cameraObject->transform()->position(), stopped);
    }
    EXPECT_NEAR(remaining[0], std::exp(-1.0f), 0.01f) << "one damping time leaves 1/e of the gap";
    EXPECT_NEAR(remaining[0], remaining[1], 0.01f);
}

// The cameras share a pose, a second gain of 10 and the frames they have run, so they differ only
// in the first gain and can be compared directly.
TEST(CameraNoise, GainsScaleTheWobbleAndZeroIsStill) {
    Rig r;
    VirtualCamera* cams[3];
    CameraNoise* noise[3];
    const float gains[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        // The index is also the priority, so the camera with gain 2 is the one shown, which the
        // last check relies on.
        cams[i] = r.Add("Cam" + std::to_string(i), i, {0, 0, 0});
        noise[i] = cams[i]->gameObject()->AddComponent<CameraNoise>();
        noise[i]->SetGains(gains[i], 10);
    }
    r.Step(37);
    // Exact equality is meant: at gain zero not even a rounding remainder may reach the state.
    EXPECT_EQ(cams[0]->State().position, Vector3::zero());
    EXPECT_EQ(cams[0]->State().rotation, Quaternion::identity());
    float offset1 = Vector3::Distance(cams[1]->State().position, Vector3::zero());
    float angle1 = Quaternion::Angle(cams[1]->State().rotation, Quaternion::identity());
    EXPECT_GT(offset1, 0);
    EXPECT_GT(angle1, 0);
    // At gain 1 the wobble may not turn the camera further than the length of its amplitude
    // vector, with a small allowance for rounding.
    EXPECT_LE(angle1, noise[1]->rotationAmplitude.Magnitude() + 1e-3f);
    EXPECT_NEAR(Vector3::Distance(cams[2]->State().position, Vector3::zero()), 2 * offset1, 1e-5f);
    // The noise appears in State() only. If it were written to the transform, each frame would
    // start from the last wobble and the camera would drift.
    EXPECT_EQ(cams[1]->transform()->position(), Vector3::zero()) << "noise is never written into the pose";
    EXPECT_EQ(r.cameraObject->transform()->position(), cams[2]->State().position) << "the brain shows the noise";
}

}  // namespace
}  // namespace nr::test

namespace nr::test {
namespace {

TEST(CameraDemoScene, PathEventsHandTheViewToTheChaseCameraAndBack) {
    TestWorld tw;
    tw.Load("demo-camera");
    auto* brain = tw->FindObjectOfType<CameraBrain>();
    auto* cart = tw->Find("Cart")->GetComponent<PathFollower>();
    // Both pointers are used below, so a scene without either stops the test here.
    ASSERT_TRUE(brain && cart);
    tw.Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name, "Overview");
    // The chase camera is raised at the second waypoint and lowered at the fifth.
    float toSecond = cart->path->WaypointDistance(1) / cart->speed;
    // Waypoints are counted from zero, so index 4 is the fifth. Distance over speed gives the
    // travel time, which assumes that the cart keeps a constant speed.
    float toFifth = cart->path->WaypointDistance(4) / cart->speed;
    // The extra 0.1 s puts the cart just past the waypoint, so its event has fired and the brain
    // has had frames to act on it.
    tw.Run(toSecond + 0.1);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name, "Chase");
    // Running only the difference keeps the 0.1 s margin, so the cart is now just past the fifth
    // waypoint.
    tw.Run(toFifth - toSecond);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name, "Overview");
    EXPECT_EQ(brain->BlendDuration(), 2.5f) << "the chase-to-overview override";
    // Ties the cart's place to its own distance counter, so the timing above rests on a cart that
    // is really on the path.
    EXPECT_NEAR(Vector3::Distance(cart->transform()->position(), cart->path->PointAtDistance(cart->distance)), 0,
                1e-4f);
}

}  // namespace
}  // namespace nr::test
