/*
 * Tests single tweens made in code: playing, delays, restarts, loops, time scale, typewriter text,
 * rotation and the lifetime of their targets. Each test makes its TweenTestWorld before its tweens
 * and then steps it in 0.1 s frames; a tween moves on those steps, or at once when a call such as
 * Complete or Rewind places it. Where the easing is Linear, a value is simply the start plus the
 * elapsed share of the distance. By default a tween dies when it completes, and the restart test
 * turns that off to reuse one.
 */
#include <gtest/gtest.h>

#include "TweenTestWorld.h"
#include "platform/object/World.h"
#include "platform/ui/Text.h"

namespace nr::test {
namespace {

TEST(Tween, PlaysFromTheNextFrameAndDiesWhenDone) {
    TweenTestWorld w;
    Value x;
    int completes = 0, updates = 0;
    TweenPtr t = Tweens::To<float>(x.get(), x.set(), 10.0f, 1.0f)->SetEase(Ease::Linear);
    t->OnComplete([&] { ++completes; })->OnUpdate([&] { ++updates; });
    EXPECT_EQ(x.v, 0.0f);
    w.Step(5);
    EXPECT_NEAR(x.v, 5.0f, 1e-4f);
    EXPECT_TRUE(t->IsPlaying());
    w.Step(5);
    EXPECT_NEAR(x.v, 10.0f, 1e-5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(t->IsActive());
    // Extra frames give the system time to drop the dead tween from its count and show that
    // OnComplete doesn't fire again.
    w.Step(3);
    EXPECT_EQ(w.tweens->ActiveCount(), 0);
    EXPECT_EQ(completes, 1);
    // A dead tween ignores further calls.
    t->Restart();
    w.Step();
    EXPECT_NEAR(x.v, 10.0f, 1e-5f);
}

TEST(Tween, DelaysStartValuesAndRelativeEnds) {
    TweenTestWorld w;
    Value x;
    x.v = 4;
    int starts = 0;
    auto t = Tweens::To<float>(x.get(), x.set(), 2.0f, 1.0f);
    t->SetEase(Ease::Linear)->SetDelay(0.5f)->SetRelative()->OnStart([&] { ++starts; });
    w.Step(4);
    EXPECT_EQ(starts, 0);
    x.v = 6;  // the start is read when the delay is over
    // 0.6 s is 0.1 s past the delay: from 6 towards 6 + 2 = 8, a tenth of the way is 6.2.
    w.Step(2);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(x.v, 6.2f, 1e-4f);
    w.Step(9);
    EXPECT_NEAR(x.v, 8.0f, 1e-4f);
}

TEST(Tween, RestartRewindCompleteAndKill) {
    TweenTestWorld w;
    Value x;
    int completes = 0, kills = 0, rewinds = 0;
    auto t = Tweens::To<float>(x.get(), x.set(), 1.0f, 1.0f);
    // Without SetAutoKill(false) the Complete below would end the tween, and the calls after it
    // would do nothing.
    t->SetEase(Ease::Linear)->SetAutoKill(false)->SetDelay(0.2f);
    t->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; })->OnRewind([&] { ++rewinds; });
    w.Step(7);
    EXPECT_NEAR(x.v, 0.5f, 1e-4f);

    t->Complete();
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());

    t->Rewind();
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_EQ(rewinds, 1);
    w.Step(5);
    EXPECT_EQ(x.v, 0.0f);  // rewound tweens wait paused

    t->Restart();  // delay included again
    w.Step(2);
    EXPECT_NEAR(x.v, 0.0f, 1e-4f);
    w.Step(3);
    EXPECT_NEAR(x.v, 0.3f, 1e-4f);
    // False skips the delay, so a single frame already reaches 0.1.
    t->Restart(false);
    w.Step(1);
    EXPECT_NEAR(x.v, 0.1f, 1e-4f);

    // Backwards from here returns to the start and stops.
    t->PlayBackwards();
    w.Step(3);
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_FALSE(t->IsPlaying());
    t->PlayForward();
    // PlayForward doesn't wait for the delay again: ten frames cover the whole second, where a
    // delay would leave x at 0.8.
    w.Step(10);
    EXPECT_EQ(x.v, 1.0f);
    EXPECT_EQ(completes, 2);

    t->Restart();
    w.Step(4);
    t->Kill();
    // Kill leaves the value where it stands, here about 0.2, and doesn't move it to either end.
    float at = x.v;
    w.Step(5);
    EXPECT_EQ(x.v, at);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST(Tween, LoopsRestartYoyoAndAddUp) {
    // After 1.5 s Restart is halfway up its second loop, Yoyo is halfway back down, and
    // Incremental has added a whole loop, 1 + 0.5. An even number of Yoyo loops ends at the start
    // value.
    struct Case {
        LoopType type;
        int loops;
        float at15, end;
        int steps;
    } cases[] = {
        {LoopType::Restart, 2, 0.5f, 1.0f, 2},
        {LoopType::Yoyo, 2, 0.5f, 0.0f, 2},
        {LoopType::Yoyo, 3, 0.5f, 1.0f, 3},
        {LoopType::Incremental, 3, 1.5f, 3.0f, 3},
    };
    for (const Case& c : cases) {
        TweenTestWorld w;
        Value x;
        int steps = 0;
        auto t = Tweens::To<float>(x.get(), x.set(), 1.0f, 1.0f);
        t->SetEase(Ease::Linear)->SetLoops(c.loops, c.type)->OnStepComplete([&] { ++steps; });
        w.Step(15);
        EXPECT_NEAR(x.v, c.at15, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        w.Step(30);
        EXPECT_NEAR(x.v, c.end, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(t->IsActive());
    }
    // Endless loops never complete; Complete stops them at the end of the loop they are in.
    TweenTestWorld w;
    Value x;
    auto t = Tweens::To<float>(x.get(), x.set(), 1.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    w.Step(100);
    EXPECT_TRUE(t->IsPlaying());
    w.Step(5);
    t->Complete();
    EXPECT_EQ(x.v, 1.0f);  // the 11th loop runs forward, so it stops at the end
    EXPECT_FALSE(t->IsActive());
}

TEST(Tween, TimeScaleZeroStopsScaledTweensOnly) {
    TweenTestWorld w;
    Value scaled, real;
    // The returned pointers are dropped here; the tweens keep running without them.
    Tweens::To<float>(scaled.get(), scaled.set(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To<float>(real.get(), real.set(), 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    int scaledCalls = 0, realCalls = 0;
    Tweens::DelayedCall(0.3f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.3f, [&] { ++realCalls; }, true);
    Time::timeScale = 0;
    w.Step(5);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_NEAR(real.v, 0.5f, 1e-4f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    Time::timeScale = 0.5f;
    // Four frames at half speed add 0.2 s of scaled time, while real time goes from 0.5 s to 0.9
    // s.
    w.Step(4);
    EXPECT_NEAR(scaled.v, 0.2f, 1e-4f);
    EXPECT_NEAR(real.v, 0.9f, 1e-4f);
    Time::timeScale = 1;
}

TEST(Tween, TypewriterWritesOneCharacterPerShare) {
    TweenTestWorld w;
    GameObject* go = w.tw->CreateObject("Caption");
    auto* text = go->AddComponent<Text>();
    text->text = "old";
    auto t = Tweens::Typewriter(text, "Loading", 0.7f)->From("");
    t->SetEase(Ease::Linear);
    EXPECT_EQ(text->text, "");
    const char* expected[] = {"L", "Lo", "Loa", "Load", "Loadi", "Loadin", "Loading"};
    for (const char* e : expected) {
        w.Step();
        EXPECT_EQ(text->text, e);
    }
    // Tags take no time and are never cut.
    auto r = Tweens::Typewriter(text, "<color=#FF0000>Go</color>!", 0.3f)->From("");
    // Only G, o and ! count, 0.1 s each; the opening tag comes with the character after it and the
    // closing tag with the one before it.
    r->SetEase(Ease::Linear);
    w.Step();
    EXPECT_EQ(text->text, "<color=#FF0000>G");
    w.Step();
    EXPECT_EQ(text->text, "<color=#FF0000>Go</color>");
    w.Step();
    EXPECT_EQ(text->text, "<color=#FF0000>Go</color>!");
    // Without From the starting text is typed over.
    text->text = "xxxx";
    Tweens::Typewriter(text, "ab", 0.2f)->SetEase(Ease::Linear);
    // One of two characters is typed, replacing the first x, and the tail of the old text stays.
    w.Step();
    EXPECT_EQ(text->text, "axxx");
}

TEST(Tween, RotationsGoBeyond360AndRelativeToTheStart) {
    TweenTestWorld w;
    Transform* tr = w.tw->CreateObject("Bike")->transform();
    tr->SetEulerAngles({0, 30, 0});
    Quaternion start = tr->rotation();
    auto t = Tweens::Rotate(tr, {720, 0, 0}, 0.8f, RotateMode::LocalAxisAdd);
    t->SetEase(Ease::Linear);
    // Two whole turns about the bike's own x axis: a quarter turn every 0.1 s.
    const float turns[] = {90, 180, 270, 0, 90, 180, 270, 0};
    for (float deg : turns) {
        w.Step();
        // Multiplying on the right turns about the object's own axis. Each quarter is checked
        // because a whole turn ends where it began, so the end alone couldn't show the motion.
        Quaternion expect = start * Quaternion::AngleAxis(deg, {1, 0, 0});
        EXPECT_LT(Quaternion::Angle(tr->rotation(), expect), 0.1f) << deg;
    }
    EXPECT_FALSE(t->IsActive());

    // Euler angles all the way round, relative to where it is.
    tr->SetEulerAngles({0, 0, 10});
    Tweens::Rotate(tr, {0, 0, 360}, 0.4f, RotateMode::FastBeyond360)->SetEase(Ease::Linear)->SetRelative();
    // Half of 360 on top of 10 is 190; the end, 370, reads back as 10.
    w.Step(2);
    EXPECT_NEAR(tr->eulerAngles().z, 190, 0.1f);
    w.Step(2);
    EXPECT_NEAR(tr->eulerAngles().z, 10, 0.1f);

    // The shortest way: from 350 to 10 passes through 0, not 180.
    tr->SetEulerAngles({0, 0, 350});
    Tweens::Rotate(tr, {0, 0, 10}, 0.2f)->SetEase(Ease::Linear);
    w.Step();
    // The rotations are compared by the angle between them, since an Euler z near 0 could also
    // read just under 360.
    EXPECT_LT(Quaternion::Angle(tr->rotation(), Quaternion::identity()), 0.1f);
}

TEST(Tween, ATweenDiesQuietlyWithItsTarget) {
    TweenTestWorld w;
    GameObject* go = w.tw->CreateObject("Prop");
    int completes = 0;
    auto t = Tweens::Move(go->transform(), {10, 0, 0}, 1.0f)->OnComplete([&] { ++completes; });
    w.Step(2);
    Object::Destroy(go);
    // Twelve frames outlast the remaining 0.8 s, so a tween still alive would have completed.
    w.Step(12);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(w.tweens->ActiveCount(), 0);
    // Driving a tween whose target is gone touches nothing, in a sequence too.
    GameObject* label = w.tw->CreateObject("Label");
    auto* text = label->AddComponent<Text>();
    auto fade = Tweens::Fade(text, 0.0f, 1.0f);
    auto seq = Tweens::NewSequence()->Append(Tweens::Typewriter(text, "gone", 1.0f));
    Object::Destroy(label);
    // Lets the destroy take effect first, so that the calls below meet a target that is gone.
    w.Step();
    fade->Complete();
    fade->Rewind();
    seq->Complete();
    EXPECT_FALSE(fade->IsActive());
}

TEST(Tween, TargetsFindTheirTweens) {
    TweenTestWorld w;
    GameObject* go = w.tw->CreateObject("Logo");
    auto* tr = go->transform();
    auto a = Tweens::Scale(tr, 2.0f, 1.0f);
    auto b = Tweens::LocalMove(tr, {0, 5, 0}, 1.0f);
    Value other;
    auto c = Tweens::To<float>(other.get(), other.set(), 1.0f, 1.0f);
    w.Step(2);
    // The count covers the two tweens on this transform; the third, made from a getter and a
    // setter, plays on.
    EXPECT_EQ(Tweens::Pause(tr), 2);
    w.Step(2);
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_FALSE(a->IsPlaying());
    // Complete reaches paused tweens too, and as auto-kill is on by default they die there.
    EXPECT_EQ(Tweens::Complete(tr), 2);
    EXPECT_EQ(tr->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(tr->localPosition(), Vector3(0, 5, 0));
    EXPECT_FALSE(a->IsActive());
}

}  // namespace
}  // namespace nr::test
