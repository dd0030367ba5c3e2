#include <gtest/gtest.h>

#include <vector>

#include "AnimTestRig.h"
#include "platform/anim/TwoBoneIK.h"

namespace nr::test {
namespace {

float Dist(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

// An arm of 0.3 + 0.3 m from the shoulder at (0, 1, 0): targets within reach are met within a
// millimetre with both bone lengths kept; targets out of reach (or too close) are clamped onto
// the line from the shoulder towards them.
TEST(TwoBoneIK, ReachesReachableTargetsAndClampsTheRestAlongTheLine) {
    const Vector3 shoulder{0, 1, 0};
    struct Case {
        Vector3 target;
        bool reachable;
    };
    const std::vector<Case> cases = {
        {{0.4f, 1.0f, 0.0f}, true},   {{0.2f, 0.7f, 0.3f}, true},  {{-0.1f, 1.2f, 0.45f}, true},
        {{0.0f, 0.42f, 0.0f}, true},  {{0.59f, 1.0f, 0.0f}, true}, {{0.9f, 1.0f, 0.0f}, false},
        {{3.0f, 4.0f, -2.0f}, false}, {{0.0f, 1.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        AnimRig r;
        // Slightly bent so the bend plane is defined by the pose itself.
        r.fore->transform()->SetLocalPosition({0.3f, 0.0f, 0.0f});
        r.arm->transform()->SetLocalRotation(Quaternion::Euler(0, 10, 0));
        Transform *a = r.arm->transform(), *m = r.fore->transform(), *e = r.hand->transform();
        TwoBoneIK::Apply(a, m, e, c.target, m->position() + Vector3(0, 0, -1));
        EXPECT_NEAR(Dist(a->position(), m->position()), 0.3f, 1e-4f);
        EXPECT_NEAR(Dist(m->position(), e->position()), 0.3f, 1e-4f);
        if (c.reachable) {
            EXPECT_LT(Dist(e->position(), c.target), 0.001f) << c.target.x << " " << c.target.y << " " << c.target.z;
        } else {
            Vector3 to = c.target - shoulder;
            Vector3 got = e->position() - shoulder;
            float along = Vector3::Dot(got, to.Normalized());
            if (to.Magnitude() > 0.6f) {
                EXPECT_NEAR(along, 0.6f, 0.001f) << "stretched straight towards it";
            }
            if (to.Magnitude() > 1e-3f) {
                EXPECT_LT(Vector3::Cross(got, to.Normalized()).Magnitude(), 0.001f) << "on the line";
            }
        }
    }
}

TEST(TwoBoneIK, BendsTowardsTheHint) {
    for (float side : {-1.0f, 1.0f}) {
        auto r = TwoBoneIK::Solve({0, 0, 0}, {0.3f, 0, 0}, {0.6f, 0, 0}, {0.4f, 0, 0}, {0.2f, 0, side});
        EXPECT_GT(r.mid.z * side, 0.1f) << "the elbow goes the hint's way";
        EXPECT_NEAR(r.mid.y, 0.0f, 1e-5f) << "and stays in the plane of the hint";
    }
}

// Sets the right-hand goal in the IK pass when asked to.
struct HandGoal : Component {
    Vector3 at;
    bool set = false;
    int calls = 0;
    void OnAnimatorIK(int) override {
        ++calls;
        if (set) GetComponent<Animator>()->SetIKPosition(AvatarIKGoal::RightHand, at);
    }
};

// Limb goals through the Animator: weight 1 reaches the goal, weight 0.5 goes half way,
// and a goal set with weight but no target keeps the animated limb.
TEST(Animator, LimbGoalsMoveTheLimbByWeight) {
    AnimRig r;
    r.animator->limbs.rightHand = r.hand;
    r.Controller({{"states", {{{"name", "Hold"}, {"clip", PoseClip(0)}}}}});
    auto* g = r.root->AddComponent<HandGoal>();
    r.tw.Step();
    EXPECT_EQ(g->calls, 1) << "the IK pass runs once a frame";
    Vector3 animated = r.hand->transform()->position();
    g->at = {0.3f, 0.7f, 0.3f};
    struct Case {
        float weight;
        bool setTarget;
        Vector3 expect;
    };
    for (const Case& c : std::vector<Case>{
             {1, true, g->at}, {0.5f, true, (animated + g->at) * 0.5f}, {1, false, animated}, {0, true, animated}}) {
        r.animator->SetIKPositionWeight(AvatarIKGoal::RightHand, c.weight);
        g->set = c.setTarget;
        r.tw.Step();
        EXPECT_LT(Dist(r.hand->transform()->position(), c.expect), 0.002f) << "weight " << c.weight;
    }
}

}  // namespace
}  // namespace nr::test
