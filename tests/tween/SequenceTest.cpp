/*
 * Plays one sequence made of overlapping tweens, a callback and a trailing rest, and checks the
 * values it writes at chosen frames. Each test builds a TweenTestWorld first and a Timeline
 * second, then steps in frames of 0.1 s. Rewind, Restart, Complete, looping and real time all
 * reuse that timeline, so its times explain the expected numbers.
 */
#include <gtest/gtest.h>

#include "TweenTestWorld.h"

namespace nr::test {
namespace {

// x: 0 -> 1 (A, 0..1 s) then 1 -> 3 (C, 1..2 s); y: 0 -> 2 (B, joined with A, 0..0.5 s);
// z: 0 -> 1 (D, inserted at 0.2, 0.2..0.6 s); a callback at 1 s; half a second of rest.
struct Timeline {
    // The tweens' getters and setters point into these values, so a Timeline must stay where it
    // was built while they run.
    Value x, y, z;
    int calls = 0, completes = 0;
    SequencePtr seq;

    Timeline() {
        auto lin = [](TweenPtr t) { return t->SetEase(Ease::Linear); };
        seq = Tweens::NewSequence();
        seq->Append(lin(Tweens::To<float>(x.get(), x.set(), 1.0f, 1.0f)))
            ->Join(lin(Tweens::To<float>(y.get(), y.set(), 2.0f, 0.5f)))
            ->AppendCallback([this] { ++calls; })
            ->Append(lin(Tweens::To<float>(x.get(), x.set(), 3.0f, 1.0f)))
            ->Insert(0.2f, lin(Tweens::To<float>(z.get(), z.set(), 1.0f, 0.4f)))
            ->AppendInterval(0.5f);
        seq->OnComplete([this] { ++completes; });
    }
};

TEST(Sequence, PlaysItsTimeline) {
    TweenTestWorld w;
    Timeline tl;
    EXPECT_NEAR(tl.seq->Duration(), 2.5f, 1e-6f);
    // At 0.3 s x is 0.3, y is 0.3 / 0.5 * 2 = 1.2 and z is (0.3 - 0.2) / 0.4 = 0.25.
    w.Step(3);
    EXPECT_NEAR(tl.x.v, 0.3f, 1e-4f);
    EXPECT_NEAR(tl.y.v, 1.2f, 1e-4f);
    EXPECT_NEAR(tl.z.v, 0.25f, 1e-4f);
    w.Step(7);
    EXPECT_NEAR(tl.x.v, 1.0f, 1e-4f);
    EXPECT_EQ(tl.y.v, 2.0f);
    EXPECT_EQ(tl.z.v, 1.0f);
    EXPECT_EQ(tl.calls, 1);
    w.Step(5);
    EXPECT_NEAR(tl.x.v, 2.0f, 1e-4f);
    w.Step(5);
    EXPECT_NEAR(tl.x.v, 3.0f, 1e-4f);
    EXPECT_EQ(tl.completes, 0);
    w.Step(5);
    EXPECT_EQ(tl.completes, 1);
    EXPECT_EQ(tl.calls, 1);
    // Only the sequence is a live tween of its own.
    EXPECT_EQ(w.tweens->ActiveCount(), 0);
}

TEST(Sequence, RewindRestartAndComplete) {
    TweenTestWorld w;
    Timeline tl;
    tl.seq->SetAutoKill(false);
    w.Step(15);
    EXPECT_NEAR(tl.x.v, 2.0f, 1e-4f);

    tl.seq->Rewind();
    EXPECT_EQ(tl.x.v, 0.0f);
    EXPECT_EQ(tl.y.v, 0.0f);
    EXPECT_EQ(tl.z.v, 0.0f);
    w.Step(5);
    EXPECT_EQ(tl.x.v, 0.0f);

    tl.seq->Restart();
    // 1.1 s in, x is 1 + 0.1 * 2 = 1.2, and the callback at 1 s has run a second time.
    w.Step(11);
    EXPECT_NEAR(tl.x.v, 1.2f, 1e-4f);
    EXPECT_EQ(tl.calls, 2);

    tl.seq->Complete();
    EXPECT_EQ(tl.x.v, 3.0f);
    EXPECT_EQ(tl.completes, 1);
    EXPECT_TRUE(tl.seq->IsActive());

    tl.seq->Kill();
    EXPECT_FALSE(tl.seq->IsActive());
    tl.x.v = 9;
    w.Step(5);
    EXPECT_EQ(tl.x.v, 9.0f);
}

TEST(Sequence, LoopsReplayFromTheStart) {
    TweenTestWorld w;
    Timeline tl;
    tl.seq->SetLoops(2);
    // 2.6 s is 0.1 s into the second loop, before z's start at 0.2 s, so z is back at 0.
    w.Step(26);
    EXPECT_NEAR(tl.x.v, 0.1f, 1e-4f);
    EXPECT_NEAR(tl.y.v, 0.4f, 1e-4f);
    EXPECT_EQ(tl.z.v, 0.0f);
    w.Step(9);
    EXPECT_EQ(tl.calls, 2);
    w.Step(20);
    EXPECT_EQ(tl.completes, 1);
    EXPECT_NEAR(tl.x.v, 3.0f, 1e-4f);
}

TEST(Sequence, RunsOnRealTimeWhenAsked) {
    TweenTestWorld w;
    Timeline tl;
    tl.seq->SetUpdate(true);
    Time::timeScale = 0;
    w.Step(10);
    EXPECT_NEAR(tl.x.v, 1.0f, 1e-4f);
    Time::timeScale = 1;
}

}  // namespace
}  // namespace nr::test
