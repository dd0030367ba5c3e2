/*
 * Drives scene changes through the world's scene manager and checks when the old scene goes and
 * the new one appears. An asynchronous load is held back by its activation flag, stepped, then
 * released, while a listener records completed loads. A plain load is requested from inside an
 * update callback and must have taken effect by the end of that same step.
 */
#include <gtest/gtest.h>

#include "object/Linker.h"
#include "platform/object/SceneManager.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

TEST(Scenes, AsyncLoadReportsProgressAndKeepsSurvivors) {
    DataRoot data;
    TestWorld tw;
    tw.Load("second");
    GameObject* keep = tw->CreateObject("Keeper");
    Object::DontDestroyOnLoad(keep);
    std::vector<std::pair<int, std::string>> loaded;
    tw->scenes().AddSceneLoaded([&](int i, const std::string& n) { loaded.emplace_back(i, n); });

    auto op = tw->scenes().LoadSceneAsync(0);
    // Must be cleared before the first step, or the load could activate by itself and the wait at
    // 0.9 would never be seen.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 10; ++i) {
        tw.Step();
        progress.push_back(op->progress);
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "waits at 0.9 until activation is allowed";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.9f) << "loading is spread over frames";
    EXPECT_NE(GameObject::Find("A"), nullptr) << "the old scene stays until activation";
    EXPECT_TRUE(loaded.empty());

    op->allowSceneActivation = true;
    tw.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("Overlay"), nullptr);
    // Comparing with the original pointer shows that the object itself survived, not a new one of
    // the same name.
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first, 0);
    EXPECT_EQ(tw->scenes().activeSceneIndex(), 0);
}

TEST(Scenes, LoadRequestedDuringAFrameHappensAtItsEnd) {
    DataRoot data;
    TestWorld tw;
    tw.Load("first");
    RegisterProbe();
    Probe* p = GameObject::Find("Overlay")->GetComponent<Probe>();
    bool asked = false;
    p->onUpdate = [&] {
        // The guard keeps the request to one, and asked records whether LoadScene accepted it.
        if (!asked) asked = tw->scenes().LoadScene(1);
    };
    tw.Step();
    EXPECT_TRUE(asked);
    EXPECT_EQ(tw->scenes().activeSceneIndex(), 1);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_FALSE(tw->scenes().LoadScene(7)) << "an unknown scene number is refused";
}

}  // namespace
