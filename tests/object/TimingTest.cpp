/*
 * Runs coroutines, named delayed calls and delayed destruction against a clock advanced by hand.
 * Routines write labelled entries with the unscaled time into a Recorder, and the tests compare
 * the number, order and times of those entries. Changing the time scale separates waits on game
 * time from waits on real time.
 */
#include <gtest/gtest.h>

#include "object/Probe.h"
#include "platform/object/Routine.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

struct Recorder {
    std::vector<std::pair<std::string, double>> events;  // what, unscaled time
    void Mark(const std::string& what) { events.emplace_back(what, Time::unscaledTime); }
};

// The routine keeps only a reference to the Recorder, so the Recorder must outlive any point where
// the routine can resume.
Routine Waits(Recorder& r, bool real, float seconds) {
    r.Mark("start");
    if (real) co_await WaitForSecondsRealtime{seconds};
    else co_await WaitForSeconds{seconds};
    r.Mark("done");
}

Routine Child(Recorder& r) {
    r.Mark("child");
    co_await NextFrame{};
    r.Mark("child-after");
}

Routine Parent(Recorder& r) {
    co_await Child(r);
    r.Mark("parent-after");
    int n = 0;
    // The condition counts its own evaluations and turns true on the third; n lives in the
    // suspended routine, so the reference stays valid between frames.
    co_await WaitUntil{[&n] { return ++n >= 3; }};
    r.Mark("until");
}

TEST(Timing, RoutinesOnScaledAndRealTime) {
    struct Row {
        float scale;
        bool real;
        double expectDone;  // unscaled time of "done"; < 0: never within 3 s
    };
    // One scaled second takes 1 / 0.5 = 2 unscaled seconds at half speed and never ends at scale
    // 0, while the realtime wait still takes 1.
    for (Row row : {Row{1.0f, false, 1.0}, Row{0.5f, false, 2.0}, Row{0.0f, false, -1}, Row{0.0f, true, 1.0}}) {
        TestWorld tw;
        RegisterProbe();
        Probe* p = tw->CreateObject("a")->AddComponent<Probe>();
        Recorder r;
        Time::timeScale = row.scale;
        p->StartCoroutine(Waits(r, row.real, 1.0f));
        ASSERT_EQ(r.events.size(), 1u) << "runs at once until its first wait";
        tw.Run(3.0, 0.01f);
        if (row.expectDone < 0) {
            EXPECT_EQ(r.events.size(), 1u) << "scaled waits stand still at time scale 0";
        } else {
            ASSERT_EQ(r.events.size(), 2u);
            // The tolerance is just over one 0.01 s frame, since a wait can only end on a frame.
            EXPECT_NEAR(r.events[1].second, row.expectDone, 0.011) << "scale " << row.scale;
        }
    }
}

TEST(Timing, NestedRoutinesAndConditions) {
    TestWorld tw;
    RegisterProbe();
    Probe* p = tw->CreateObject("a")->AddComponent<Probe>();
    Recorder r;
    p->StartCoroutine(Parent(r));
    ASSERT_EQ(r.events.size(), 1u);
    tw.Step(1);
    ASSERT_EQ(r.events.size(), 3u);  // child resumes, then the parent continues in the same frame
    EXPECT_EQ(r.events[1].first, "child-after");
    EXPECT_EQ(r.events[2].first, "parent-after");
    tw.Step(3);
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[3].first, "until");
}

TEST(Timing, RoutinesStopWhenDisabledOrDestroyed) {
    // Mode 0 disables the component, 1 deactivates its object, 2 destroys the object.
    for (int mode = 0; mode < 3; ++mode) {
        TestWorld tw;
        RegisterProbe();
        GameObject* go = tw->CreateObject("a");
        Probe* p = go->AddComponent<Probe>();
        Recorder r;
        RoutineHandle h = p->StartCoroutine(Waits(r, false, 0.5f));
        EXPECT_TRUE(h.running());
        if (mode == 0) p->enabled = false;
        if (mode == 1) go->SetActive(false);
        if (mode == 2) Object::Destroy(go);
        // 0.2 s is shorter than the 0.5 s wait, so the routine is still pending when it is
        // stopped.
        tw.Run(0.2);
        // Switching back on must not revive the routine: the run that follows is long enough for
        // the wait to have finished.
        if (mode == 0) p->enabled = true;
        if (mode == 1) go->SetActive(true);
        tw.Run(1.0);
        EXPECT_EQ(r.events.size(), 1u) << "mode " << mode;
        EXPECT_FALSE(h.running());
    }
}

TEST(Timing, InvokesRepeatAndCancel) {
    TestWorld tw;
    RegisterProbe();
    Probe* p = tw->CreateObject("a")->AddComponent<Probe>();
    p->Invoke("Bump", 0.5f);
    p->InvokeRepeating("Bump", 1.0f, 0.25f);
    EXPECT_TRUE(p->IsInvoking("Bump"));
    tw.Run(0.49, 0.01f);
    EXPECT_EQ(p->counter, 0);
    // Now at 0.51 s, just past the single call at 0.5 s; the repeating one has not begun.
    tw.Run(0.02, 0.01f);
    EXPECT_EQ(p->counter, 1);
    // Three repeats on top of the single call make 4.
    tw.Run(1.0, 0.01f);  // now 1.51 s: repeats at 1.0, 1.25, 1.5
    EXPECT_EQ(p->counter, 4);
    Time::timeScale = 0.0f;
    tw.Run(1.0, 0.01f);
    EXPECT_EQ(p->counter, 4) << "timed calls run on scaled time";
    Time::timeScale = 1.0f;
    p->CancelInvoke("Bump");
    EXPECT_FALSE(p->IsInvoking("Bump"));
    tw.Run(1.0, 0.01f);
    EXPECT_EQ(p->counter, 4);
    p->Invoke("NoSuchOperation", 0.1f);
    EXPECT_FALSE(p->IsInvoking()) << "an unknown operation is refused with a warning";
}

TEST(Timing, DelayedDestroy) {
    TestWorld tw;
    Ref<GameObject> go = tw->CreateObject("a");
    Object::Destroy(go.get(), 0.5f);
    // The checks at 0.45 s and 0.55 s bracket the 0.5 s delay.
    tw.Run(0.45, 0.01f);
    EXPECT_TRUE(go);
    tw.Run(0.1, 0.01f);
    EXPECT_FALSE(go);
}

}  // namespace
