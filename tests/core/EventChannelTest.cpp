/*
 * Tests the event channels: listeners register with a GameEvent, and Raise calls them from the
 * last registered to the first. The early tests use bare recorders to pin down order, duplicates
 * and changes to the list during a raise; the later ones use listener components, embedded
 * listeners and asset files. Components register when they become enabled, so the tests disable
 * them, set the channel and enable them again. Some state is static, such as the current world,
 * the sky and the asset root, and is reset around the tests that touch it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreEventTypes.h"
#include "core/FloatValue.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/GameEventChangeSkybox.h"
#include "core/GameEventListenerActions.h"
#include "core/GameEventVGOListener.h"
#include "core/LevelEventResponse.h"
#include "core/TriggerEventSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/LoadError.h"
#include "platform/object/ObjectTypes.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/TypeRegistry.h"
#include "platform/object/World.h"
#include "platform/render/RenderSettings.h"
#include "testkit/SourcePath.h"

namespace nr {
namespace {

// A listener that records its calls in a shared log and can run an extra step when called.
struct Recorder : IGameEventListener {
    // Must be set before the channel is raised, as OnEventRaised uses it without a null check.
    std::vector<std::string>* log = nullptr;
    std::string label;
    // Optional; an empty function is skipped.
    std::function<void()> onRaise;
    // The label is logged before the extra step runs, so the call is on record even if that step
    // changes the listener list.
    void OnEventRaised() override {
        log->push_back(label);
        if (onRaise) onRaise();
    }
};

class EventChannelTest : public ::testing::Test {
protected:
    // Static state outlives a test, so it is reset before the types are registered and this
    // fixture's world becomes the current one.
    void SetUp() override {
        StaticReset::ResetAll();
        RegisterObjectTypes();
        RegisterCoreEventTypes();
        World::SetCurrent(&world);
    }
    // Runs before the world member is destroyed, so the static pointer is not left dangling.
    void TearDown() override { World::SetCurrent(nullptr); }
    World world;
};

TEST_F(EventChannelTest, RegisteringTwiceCallsOnceAndRaiseRunsLastFirst) {
    GameEvent ev;
    std::vector<std::string> log;
    Recorder a, b;
    a.log = b.log = &log;
    a.label = "a";
    b.label = "b";
    ev.RegisterListener(&a);
    ev.RegisterListener(&b);
    ev.RegisterListener(&a);
    // The second registration of a neither adds an entry nor moves it to the end. Had it moved,
    // the raise would log a before b.
    EXPECT_EQ(ev.m_eventListeners.size(), 2u);
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    ev.UnregisterListener(&b);
    ev.UnregisterListener(&b);  // not registered any more: no change
    log.clear();
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// The channel is declared before the recorders, so it is destroyed after them and is still there
// when they go.
TEST_F(EventChannelTest, ListenersUnregisteringDuringTheRaiseDoNotStopTheOthers) {
    GameEvent ev;
    std::vector<std::string> log;
    Recorder a, b, c;
    for (auto* r : {&a, &b, &c}) r->log = &log;
    a.label = "a";
    b.label = "b";
    c.label = "c";
    // The last one removes itself; the middle one removes itself and the last two.
    c.onRaise = [&] { ev.UnregisterListener(&c); };
    // With a, b and c registered, c runs first and leaves, then b does the same, and a must still
    // be reached. One listener, a, remains.
    b.onRaise = [&] { ev.UnregisterListener(&b); };
    for (auto* r : {&a, &b, &c}) ev.RegisterListener(r);
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(ev.m_eventListeners.size(), 1u);

    // A response that empties the whole list must not walk off its end.
    log.clear();
    Recorder d;
    d.log = &log;
    d.label = "d";
    // The list is now a, b, d. The first call, to d, clears it directly without unregistering
    // anyone, so a and b must not be called.
    d.onRaise = [&] { ev.m_eventListeners.clear(); };
    ev.RegisterListener(&b);
    ev.RegisterListener(&d);
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"d"}));
}

TEST_F(EventChannelTest, ADestroyedListenerIsNeverCalled) {
    GameEvent ev;
    std::vector<std::string> log;
    {
        Recorder gone;
        gone.log = &log;
        gone.label = "gone";
        ev.RegisterListener(&gone);
    }
    // The recorder went out of scope while still registered. Unless its destruction took it off
    // the list, this raise would call through a dangling pointer.
    ev.Raise();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventChannelTest, ListenerComponentsRegisterOnlyWhileEnabled) {
    auto ev = std::make_shared<GameEvent>();
    ev->name = "Finish";
    GameObject* go = world.CreateObject("Listener");
    auto* l = go->AddComponent<GameEventListenerActions>();
    int calls = 0;
    l->toInvokeOnRaise.AddListener([&] { ++calls; });
    // Enabled before the channel was set: nothing registered, nothing fails.
    EXPECT_TRUE(ev->m_eventListeners.empty());
    // Setting the channel does not register by itself; switching enabled off and on again does.
    l->enabled = false;
    l->event = ev;
    l->enabled = true;
    ev->Raise();
    EXPECT_EQ(calls, 1);
    // Deactivating the object is enough to unregister the component, although its own enabled flag
    // stays true.
    go->SetActive(false);
    ev->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ev->m_eventListeners.empty());
}

TEST_F(EventChannelTest, DelayedActionsRunAfterTheirDelayOfGameTime) {
    auto ev = std::make_shared<GameEvent>();
    GameObject* go = world.CreateObject("Listener");
    auto* l = go->AddComponent<GameEventListenerActions>();
    l->enabled = false;
    l->event = ev;
    l->delay = true;
    l->delayTime = 0.5f;
    l->enabled = true;
    int calls = 0;
    l->toInvokeOnRaise.AddListener([&] { ++calls; });
    world.Frame(0.1f);
    // The delay counts from here, not from the frame before. Three frames make 0.3 s, short of
    // 0.5, and six make 0.6 s. The exact limit is avoided because sums of 0.1f are not exact.
    ev->Raise();
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i) world.Frame(0.1f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i) world.Frame(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventChannelTest, DebugListenersLogTheChannelAndObject) {
    Debug::InstallRecorder();
    // Messages recorded earlier would otherwise stay in the list that is checked below.
    Debug::ClearRecorded();
    auto ev = std::make_shared<GameEvent>();
    ev->name = "LevelFinished";
    GameObject* go = world.CreateObject("Gate");
    auto* l = go->AddComponent<GameEventListenerMB>();
    l->enabled = false;
    l->event = ev;
    l->debug = true;
    l->enabled = true;
    ev->Raise();
    const auto& info = Debug::RecordedInfo();
    // An assertion rather than an expectation, because calling back() on an empty list is
    // undefined.
    ASSERT_FALSE(info.empty());
    // The text is made up of the channel's name and the name of the object that carries the
    // listener.
    EXPECT_NE(info.back().find("Event_LevelFinished_Raised_on_Gate"), std::string::npos);
}

TEST_F(EventChannelTest, LevelResponseActsOnlyForTheLevelBeingPlayed) {
    auto ev = std::make_shared<GameEvent>();
    GameObject* played = world.CreateObject("Level3");
    GameObject* other = world.CreateObject("Level4");
    int calls3 = 0, calls4 = 0;
    for (auto [go, counter] : {std::pair{played, &calls3}, std::pair{other, &calls4}}) {
        auto* r = go->AddComponent<LevelEventResponse>();
        r->enabled = false;
        r->event = ev;
        r->enabled = true;
        // The counter's address is copied into the lambda, since the loop variable is gone by the
        // time the channel is raised. The counters themselves live until the end of the test.
        r->toInvokeOnEventRaisedForThisLevel.AddListener([c = counter] { ++*c; });
    }
    ev->Raise();  // no level set-up in this scene: no level is being played
    EXPECT_EQ(calls3 + calls4, 0);
    // Both objects listen to the same channel, and this static hook decides which of them
    // responds.
    LevelEventResponse::IsLevelBeingPlayed = [played](const GameObject* go) { return go == played; };
    ev->Raise();
    EXPECT_EQ(calls3, 1);
    EXPECT_EQ(calls4, 0);
    // The hook is static and its lambda holds a pointer into this test's world, so it must not
    // outlive the test.
    LevelEventResponse::IsLevelBeingPlayed = nullptr;
}

TEST_F(EventChannelTest, TheSkyListenerSwitchesTheSky) {
    auto ev = std::make_shared<GameEvent>();
    auto night = std::make_shared<Material>("Sky");
    GameObject* go = world.CreateObject("Sky switch");
    auto* l = go->AddComponent<GameEventChangeSkybox>();
    l->enabled = false;
    l->event = ev;
    l->skyMat = night;
    l->enabled = true;
    // Cleared first, so that finding the night material afterwards proves the raise put it there.
    RenderSettings::skybox = nullptr;
    ev->Raise();
    EXPECT_EQ(RenderSettings::skybox, night);
    RenderSettings::skybox = nullptr;
}

TEST_F(EventChannelTest, EmbeddedListenersAndTheObjectVariant) {
    auto ev = std::make_shared<GameEventVObject>();
    GameObject* payload = world.CreateObject("Payload");
    ev->toAssign = payload;
    GameEventVGOListener l;
    l.goEvent = ev;
    std::vector<std::string> order;
    l.eventRaise.AddListener([&] { order.push_back("plain"); });
    // An embedded listener is a plain object that no component lifecycle enables, so it registers
    // by hand. The second call must not lead to a second "plain" in the log.
    l.RegisterSelf();
    l.RegisterSelf();
    ev->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"plain"}));
    l.UnregisterSelf();
    ev->Raise();
    EXPECT_EQ(order.size(), 1u);

    // A copy of a registered listener is a separate listener, registered nowhere.
    GameEventListener plain;
    auto chan = std::make_shared<GameEvent>();
    plain.event = chan;
    plain.RegisterSelf();
    // Copied while the original is registered, so a registration carried over by the copy would
    // show up here.
    GameEventListener copy = plain;
    EXPECT_TRUE(chan->IsRegistered(&plain));
    EXPECT_FALSE(chan->IsRegistered(&copy));
}

TEST_F(EventChannelTest, AssetFilesLoadOnceAndRejectBadData) {
    AssetPaths::SetRoot(test::SourcePath("tests/core/data"));
    struct RestoreRoot {
        // Done in a destructor so that the root is also put back when ASSERT_TRUE leaves the test
        // early or an exception escapes.
        ~RestoreRoot() { AssetPaths::SetRoot(""); }
    } restore;
    auto a = GameAsset::Load("test/SpeedBonus");
    auto b = GameAsset::Load("test/SpeedBonus");
    // Pointers are compared: both loads must return the same shared object, not two equal ones.
    EXPECT_EQ(a, b);
    auto f = std::dynamic_pointer_cast<FloatValue>(a);
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->GetValue(), 1.5f);
    f->SetValue(2.0f);
    // Loading again gives 2.0, the value changed in memory, and not the 1.5 from the file, so a
    // change to a loaded asset is seen by its other users.
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<FloatValue>(GameAsset::Load("test/SpeedBonus"))->value, 2.0f);
    EXPECT_THROW(GameAsset::Load("test/NoSuchAsset"), LoadError);
    try {
        GameAsset::Load("test/BadValue");
        // Reached only if the load did not throw.
        FAIL() << "a value of the wrong kind must be rejected";
    } catch (const LoadError& e) {
        // The message has to name the asset, so that a bad file can be found from the error alone.
        EXPECT_NE(std::string(e.what()).find("BadValue"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace nr
