/*
 * Checks the animator's state machine, blend trees, clip events and the error texts of the
 * controller loader. Most tests build an AnimRig, give it a controller from inline JSON, change
 * parameters, run simulated time and then read the state name and the Arm bone's roll. Clips hold
 * the arm at different angles, so the roll tells which clip or mix is showing. The first three
 * tests share the graph from StateMachine; the later ones write their own data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimTestRig.h"
#include "platform/anim/BlendTree.h"
#include "platform/object/LoadError.h"
#include "platform/object/TypeRegistry.h"

namespace nr::test {
namespace {

// Roll angle of the Arm bone, degrees in -180..180: which clip (or mix) the pose shows.
float ArmRoll(const AnimRig& r) { return Mathf::DeltaAngle(0.0f, r.arm->transform()->localEulerAngles().z); }

// Idle, Run, Air, Jump and Trick hold the arm at 0, 40, 80, -40 and -80 degrees. grounded defaults
// to true because the transition from Any to Air would otherwise fire in every test. Run is
// entered above speed 10 and left below 5, so between the two the current state stays. Jump has no
// condition on its way out: it leaves at exit time 1.0, the end of its 0.5 s clip.
nlohmann::json StateMachine() {
    return {
        {"parameters",
         {{"speed", "float"}, {"grounded", {{"type", "bool"}, {"default", true}}}, {"jump", "trigger"}, {"n", "int"}}},
        {"defaultState", "Idle"},
        {"states",
         {{{"name", "Idle"}, {"clip", PoseClip(0)}},
          {{"name", "Run"}, {"clip", PoseClip(40)}},
          {{"name", "Air"}, {"clip", PoseClip(80)}},
          {{"name", "Jump"}, {"clip", PoseClip(-40, 0, 0.5f)}},
          {{"name", "Trick"}, {"clip", PoseClip(-80)}}}},
        {"transitions",
         {{{"from", "Idle"},
           {"to", "Run"},
           {"duration", 0.2},
           {"conditions", {{{"parameter", "speed"}, {"mode", "Greater"}, {"threshold", 10}}}}},
          {{"from", "Run"},
           {"to", "Idle"},
           {"duration", 0.2},
           {"conditions", {{{"parameter", "speed"}, {"mode", "Less"}, {"threshold", 5}}}}},
          {{"from", "Any"},
           {"to", "Air"},
           {"duration", 0.0},
           {"conditions", {{{"parameter", "grounded"}, {"mode", "IfNot"}}}}},
          {{"from", "Air"}, {"to", "Idle"}, {"duration", 0.1}, {"conditions", {{{"parameter", "grounded"}}}}},
          {{"from", "Idle"}, {"to", "Jump"}, {"duration", 0.0}, {"conditions", {{{"parameter", "jump"}}}}},
          {{"from", "Jump"}, {"to", "Idle"}, {"duration", 0.0}, {"exitTime", 1.0}},
          {{"from", "Idle"},
           {"to", "Trick"},
           {"duration", 0.0},
           {"conditions", {{{"parameter", "n"}, {"mode", "Equals"}, {"threshold", 3}}}}}}}};
}

// Parameter changes, then a time, then the state and the pose the controller shows.
TEST(Animator, TransitionsFollowParametersExitTimesAndFades) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        float seconds;
        const char* state;
        bool inTransition;
        float roll;  // degrees, within 3
    };
    // During a fade the current state is still the source, hence Idle with inTransition true at
    // 0.1 s. The roll of 16.6 out of 40 degrees is a weight of about 0.415, a little less than
    // half of the 0.2 s fade, and the tolerance of 3 would not accept 20. For the jump, 0.3 s
    // falls inside the 0.5 s clip and 0.62 s after it; Idle at 0.62 s also needs the trigger to be
    // used up, or the jump would start again.
    const std::vector<Case> cases = {
        {"nothing holds: stays in the default state", [](Animator&) {}, 0.5f, "Idle", false, 0},
        {"speed above the threshold starts a fade", [](Animator& a) { a.SetFloat("speed", 20); }, 0.1f, "Idle", true,
         16.6f},
        {"the fade ends after its duration", [](Animator& a) { a.SetFloat("speed", 20); }, 0.3f, "Run", false, 40},
        {"a threshold is strict", [](Animator& a) { a.SetFloat("speed", 10); }, 0.5f, "Idle", false, 0},
        {"any-state cut on a bool", [](Animator& a) { a.SetBool("grounded", false); }, 0.05f, "Air", false, 80},
        {"a trigger fires once, the exit time returns", [](Animator& a) { a.SetTrigger("jump"); }, 0.3f, "Jump", false,
         -40},
        {"after the jump clip's exit time", [](Animator& a) { a.SetTrigger("jump"); }, 0.62f, "Idle", false, 0},
        {"int equality", [](Animator& a) { a.SetInteger("n", 3); }, 0.1f, "Trick", false, -80},
        {"int inequality does not fire", [](Animator& a) { a.SetInteger("n", 2); }, 0.1f, "Idle", false, 0},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps parameters and elapsed time from reaching the next one.
        AnimRig r;
        r.Controller(StateMachine());
        c.set(*r.animator);
        r.tw.Run(c.seconds);
        EXPECT_EQ(r.animator->GetCurrentStateName(), c.state) << c.what;
        EXPECT_EQ(r.animator->IsInTransition(), c.inTransition) << c.what;
        EXPECT_NEAR(ArmRoll(r), c.roll, 3.0f) << c.what;
    }
}

TEST(Animator, TriggerIsConsumedAndCrossFadeWeightsSumToOne) {
    AnimRig r;
    r.Controller(StateMachine());
    r.animator->SetTrigger("jump");
    r.tw.Step();
    EXPECT_EQ(r.animator->GetCurrentStateName(), "Jump");
    EXPECT_FALSE(r.animator->GetBool("jump")) << "the transition clears its trigger";
    // Covers the 0.5 s jump and the return with time to spare, so a trigger left set could have
    // started a second jump.
    r.tw.Run(1.0);
    EXPECT_EQ(r.animator->GetCurrentStateName(), "Idle") << "and does not fire again";

    // Idle has settled by now, so only two states share the weight. Half of the 0.5 s fade gives
    // Run about 0.5 and a roll of 0.5 * 40 = 20 degrees. The sum must be 1 at any moment of the
    // fade and is checked tightly; the share depends on how far the fade has come and gets a wider
    // margin.
    r.animator->CrossFade("Run", 0.5f);
    r.tw.Run(0.25);
    float wi = r.animator->GetStateWeight("Idle"), wr = r.animator->GetStateWeight("Run");
    EXPECT_NEAR(wi + wr, 1.0f, 1e-5f);
    EXPECT_NEAR(wr, 0.5f, 0.05f);
    EXPECT_NEAR(ArmRoll(r), 20.0f, 3.0f);
}

TEST(Animator, DirectPlayAndUnknownNamesChangeNothingElse) {
    AnimRig r;
    r.Controller(StateMachine());
    r.animator->Play("Trick");
    r.tw.Step();
    EXPECT_EQ(r.animator->GetCurrentStateName(), "Trick");
    // None of these three calls may throw or have an effect. The step after them gives the
    // animator a frame in which a wrongly accepted value could show.
    r.animator->Play("NoSuchState");
    r.animator->SetFloat("nosuch", 3);
    r.animator->SetBool("speed", true);  // wrong type
    r.tw.Step();
    EXPECT_EQ(r.animator->GetCurrentStateName(), "Trick");
    EXPECT_EQ(r.animator->GetFloat("speed"), 0.0f);
    // Play is bindable for scene actions.
    EXPECT_TRUE(r.animator->SendMessage("Play", std::string("Run")));
    // No step comes before this check: Play has to change the current state within the call.
    EXPECT_EQ(r.animator->GetCurrentStateName(), "Run");
}

// Blend weights by parameter values: 1D piecewise linear and held at the ends, 2D gradient bands.
TEST(BlendTree, WeightsByParameterValue) {
    // The thresholds are unevenly spaced, so weights computed from child indices instead of
    // threshold distances would fail.
    BlendTree one;
    one.children.resize(3);
    one.children[0].threshold = 0;
    one.children[1].threshold = 10;
    one.children[2].threshold = 30;
    BlendTree two;
    // Here x spans -1 to 1 while y spans 0 to 100, so the expected weights hold only if the
    // difference in scale does not let the side children leak in.
    two.type = BlendTree::Type::FreeformCartesian2D;
    two.children.resize(4);
    two.children[0].position = {0, 0};
    two.children[1].position = {-1, 0};
    two.children[2].position = {1, 0};
    two.children[3].position = {0, 100};
    struct Case {
        const BlendTree* tree;
        float x, y;
        std::vector<float> weights;
    };
    // For the 1D tree, 25 lies (25 - 10) / (30 - 10) = 0.75 of the way from the second child to
    // the third, giving 0.25 and 0.75. For the 2D tree, (0, 50) is halfway between the first and
    // last children, and y = 300 holds the last child at full weight.
    const std::vector<Case> cases = {
        {&one, -5, 0, {1, 0, 0}},          {&one, 5, 0, {0.5f, 0.5f, 0}},
        {&one, 10, 0, {0, 1, 0}},          {&one, 25, 0, {0, 0.25f, 0.75f}},
        {&one, 99, 0, {0, 0, 1}},          {&two, 0, 0, {1, 0, 0, 0}},
        {&two, -1, 0, {0, 1, 0, 0}},       {&two, 0.5f, 0, {0.5f, 0, 0.5f, 0}},
        {&two, 0, 50, {0.5f, 0, 0, 0.5f}}, {&two, 0, 100, {0, 0, 0, 1}},
        {&two, 0, 300, {0, 0, 0, 1}},
    };
    // Reused for every case, so ComputeWeights must set the size itself: three weights for the
    // first tree, four for the second.
    std::vector<float> w;
    for (const Case& c : cases) {
        c.tree->ComputeWeights(c.x, c.y, w);
        // Stops the test on a mismatch, because the loop indexes the expected weights by the size
        // of w.
        ASSERT_EQ(w.size(), c.weights.size());
        for (size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.weights[i], 1e-4f) << "x " << c.x << " y " << c.y << " child " << i;
    }
}

TEST(Animator, BlendStateMixesClipsByParameter) {
    AnimRig r;
    r.Controller({{"parameters", {{"right", "float"}}},
                  {"states",
                   {{{"name", "Ride"},
                     {"blend",
                      {{"type", "1D"},
                       {"x", "right"},
                       {"children",
                        {{{"clip", PoseClip(-30, -0.1f)}, {"threshold", -1}},
                         {{"clip", PoseClip(0)}, {"threshold", 0}},
                         {{"clip", PoseClip(30, 0.1f)}, {"threshold", 1}}}}}}}}}});
    // 0.5 is midway between the thresholds 0 and 1, which gives half of 30 degrees and half of the
    // 0.1 offset. The same rig serves all three values, so the mix must follow the parameter
    // within one step.
    for (auto [right, roll, dy] :
         std::vector<std::tuple<float, float, float>>{{0, 0, 0}, {0.5f, 15, 0.05f}, {-1, -30, -0.1f}}) {
        r.animator->SetFloat("right", right);
        r.tw.Step();
        EXPECT_NEAR(ArmRoll(r), roll, 0.5f) << right;
        EXPECT_NEAR(r.arm->transform()->localPosition().y, 1.0f + dy, 1e-4f) << "offsets add to the rest position";
    }
}

TEST(AnimatorController, BrokenDataIsRejectedWithTheReason) {
    struct Case {
        nlohmann::json data;
        const char* says;
    };
    // Two valid states, so that in the cases using them the rejection comes from the transition or
    // the extra key.
    nlohmann::json states = {{{"name", "A"}, {"clip", PoseClip(0)}}, {{"name", "B"}, {"clip", PoseClip(0)}}};
    // Each case pairs data that must be refused with a fragment of the expected message, so the
    // rest of the wording may change.
    const std::vector<Case> cases = {
        {{{"states", nlohmann::json::array()}}, "needs a list of states"},
        {{{"states", states}, {"transitions", {{{"from", "A"}, {"to", "B"}}}}}, "needs conditions or an exit time"},
        {{{"states", states}, {"transitions", {{{"from", "A"}, {"to", "C"}, {"exitTime", 1}}}}}, "no state \"C\""},
        {{{"states", states}, {"transitions", {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"parameter", "x"}}}}}}}},
         "no parameter \"x\""},
        {{{"parameters", {{"x", "float"}}},
          {"states", states},
          {"transitions", {{{"from", "A"}, {"to", "B"}, {"conditions", {{{"parameter", "x"}, {"mode", "If"}}}}}}}},
         "does not fit"},
        {{{"states", {{{"name", "A"}, {"clip", "no/such/clip"}}}}}, "no/such/clip"},
        {{{"states", {{{"name", "A"}, {"clip", {{"bones", {{"Arm", {{"spin", {{0, {0, 0, 0}}}}}}}}}}}}}},
         "unknown key list"},
        {{{"states", states}, {"colour", 1}}, "unknown key \"colour\""},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(c.data, "t", "t.json", &AnimationLibrary::GetClip);
            // Reached only if FromJson returns normally; without it, accepted data would pass the
            // test unnoticed.
            ADD_FAILURE() << "accepted: " << c.data.dump();
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Counts animation events it receives.
class EventProbe : public Component {
    // Binds the operations under the names the clip events give in "function"; an event's "arg"
    // arrives as the parameter of Step.
    NR_COMPONENT(EventProbe, Component) {
        t.Method("Step", &EventProbe::Step);
        t.Method("Mark", &EventProbe::Mark);
    }

public:
    void Step(int foot) { steps.push_back(foot); }
    void Mark() { ++marks; }
    std::vector<int> steps;
    int marks = 0;
};

TEST(Animator, ClipEventsCallTheObjectsOperationsOncePerPass) {
    TypeRegistry::Get().Add<EventProbe>();
    AnimRig r;
    auto* probe = r.root->AddComponent<EventProbe>();
    nlohmann::json walk = PoseClip(0);
    walk["events"] = {{{"time", 0.0}, {"function", "Mark"}},
                      {{"time", 0.25}, {"function", "Step"}, {"arg", 1}},
                      {{"time", 0.75}, {"function", "Step"}, {"arg", 2}}};
    r.Controller({{"states", {{{"name", "Walk"}, {"clip", walk}}}}});
    // The clip lasts 1 s, so passes start at 0, 1 and 2 s and Mark fires three times. The third
    // pass only gets to 0.1 s, short of the event at 0.25, so Step is called four times.
    r.tw.Run(2.1);  // two loops and a bit
    EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 1, 2})) << "each event once per loop, in order";
    EXPECT_EQ(probe->marks, 3) << "the event at time 0 fires at the start of every loop";
}

}  // namespace
}  // namespace nr::test
