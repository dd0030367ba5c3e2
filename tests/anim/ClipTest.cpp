#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"

namespace nr::test {
namespace {

float Roll(const GameObject* go) { return Mathf::DeltaAngle(0.0f, go->transform()->localEulerAngles().z); }

std::shared_ptr<AnimationClip> Clip(const nlohmann::json& j, const char* name) {
    return AnimationClip::FromJson(j, name, "test clip");
}

// Keys interpolate linearly (rotations the short way), hold before the first and after the
// last key, and loop or stop at the clip's end.
TEST(AnimationClip, SamplesBetweenKeys) {
    auto clip = Clip(
        {{"length", 2.0},
         {"bones",
          {{"Arm",
            {{"rotation", {{0.5, {0, 0, 0}}, {1.5, {0, 0, 90}}}}, {"position", {{0, {0, 0, 0}}, {2, {0, 2, 0}}}}}}}}},
        "swing");
    const BoneTrack& t = clip->tracks[0];
    struct Case {
        float time, roll, y;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0.5f, 0, 0.5f}, {1.0f, 45, 1}, {1.5f, 90, 1.5f}, {2, 90, 2}}) {
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, t.SampleRotation(c.time).eulerAngles().z), c.roll, 0.01f) << c.time;
        EXPECT_NEAR(t.SamplePosition(c.time).y, c.y, 1e-5f) << c.time;
    }
    EXPECT_NEAR(clip->WrapTime(2.5f), 0.5f, 1e-5f);
    clip->loop = false;
    EXPECT_EQ(clip->WrapTime(2.5f), 2.0f);
}

TEST(Animation, LegacyClipsPlayByNameAndCrossFade) {
    AnimRig r;
    auto* anim = r.root->AddComponent<Animation>();
    nlohmann::json open = PoseClip(60);
    open["loop"] = false;
    open["length"] = 0.5;
    anim->clips = {Clip(PoseClip(0), "rest"), Clip(PoseClip(-60), "wave"), Clip(open, "open")};
    EXPECT_FALSE(anim->Play("missing"));
    ASSERT_TRUE(anim->Play("wave"));
    r.tw.Step(2);
    EXPECT_NEAR(Roll(r.arm), -60, 0.1f);
    EXPECT_TRUE(anim->IsPlaying("wave"));

    anim->CrossFade("rest", 0.5f);
    r.tw.Run(0.25);
    EXPECT_GT(Roll(r.arm), -50);
    EXPECT_LT(Roll(r.arm), -10);
    r.tw.Run(0.5);
    EXPECT_NEAR(Roll(r.arm), 0, 0.1f);
    EXPECT_FALSE(anim->IsPlaying("wave"));

    // A clip that does not loop plays to its end, holds its last pose and stops.
    EXPECT_TRUE(r.root->GetComponent<Animation>()->SendMessage("Play", std::string("open")));
    r.tw.Run(1.0);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(Roll(r.arm), 60, 0.1f);
}

}  // namespace
}  // namespace nr::test
