/*
 * Checks what references to objects report once their targets are destroyed, and how templates
 * become live object trees with their internal links intact. The reference tests hold a Ref,
 * destroy its target and step the world, because removal happens at the end of the frame. The
 * template tests create a DataRoot before loading, which points asset lookup at the test data and
 * registers the component types. Expected counters and positions depend on that data, so an edit
 * there can break them.
 */
#include <gtest/gtest.h>

#include "object/Linker.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "testkit/TestWorld.h"
#include "testkit/SourcePath.h"

using namespace nr;
using namespace nr::test;

namespace nr::test {
// The template cache is emptied after the root is set, so a template cached under an earlier root
// cannot answer for one of the same name here.
DataRoot::DataRoot() {
    AssetPaths::SetRoot(SourcePath("tests/object/data"));
    ObjectLoader::ClearTemplateCache();
    RegisterProbe();
    TypeRegistry::Get().Add<Linker>();
}
// Clears the cache again so that templates read from the test data do not carry over into later
// tests in the same process.
DataRoot::~DataRoot() {
    AssetPaths::SetRoot("");
    ObjectLoader::ClearTemplateCache();
}
}  // namespace nr::test

namespace {

TEST(References, EmptyOnceTheTargetIsDestroyed) {
    TestWorld tw;
    RegisterProbe();
    GameObject* go = tw->CreateObject("a");
    Ref<GameObject> obj = go;
    Ref<Probe> comp = go->AddComponent<Probe>();
    Ref<Transform> tr = go->transform();
    Object::Destroy(go);
    EXPECT_TRUE(obj) << "destruction waits for the end of the frame";
    EXPECT_FALSE(IsAlive(obj)) << "but the object reads as going at once";
    tw.Step();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_EQ(comp.get(), nullptr);
}

TEST(References, DestroyingOneComponentKeepsTheObject) {
    TestWorld tw;
    RegisterProbe();
    GameObject* go = tw->CreateObject("a");
    Ref<Probe> comp = go->AddComponent<Probe>();
    // Only the component is passed, so its owner must still be found by name after the step.
    Object::Destroy(comp.get());
    tw.Step();
    EXPECT_FALSE(comp);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
}

TEST(Templates, CreatedAtAPoseWithOverridesAndInternalReferences) {
    DataRoot data;
    TestWorld tw;
    tw.Load("first");
    GameObject* rider = GameObject::Find("PlacedRider");
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->tag, "Player");
    EXPECT_EQ(rider->layer, 8);
    EXPECT_NEAR(rider->transform()->position().x, 5, 1e-5);
    Probe* wheel = rider->transform()->Find("Wheel_F")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(wheel->counter, 7) << "the placement's override wins";
    EXPECT_NEAR(wheel->transform()->position().x, 5, 1e-5);
    Linker* link = rider->GetComponentInChildren<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->target.get(), wheel->gameObject()) << "template paths are relative to its root";
    EXPECT_EQ(link->probe.get(), rider->GetComponent<Probe>());
    link->onHit.Invoke();
    EXPECT_EQ(rider->GetComponent<Probe>()->counter, 6);
    // The placement adds an object under one of the template's; its references are the scene's.
    Transform* flag = rider->transform()->Find("Pointer/Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_NEAR(flag->position().y, 1.0, 1e-5);
    EXPECT_EQ(flag->gameObject()->GetComponent<Linker>()->target.get(), GameObject::Find("Start"));

    // A second instance from code at another pose, and a copy of a live tree.
    GameObject* second = Instantiate(TemplateRef{"rider"}, {0, 0, 10}, Quaternion::Euler(0, 180, 0));
    ASSERT_NE(second, nullptr);
    // The target must hang under the new root; a link left pointing into the first rider would
    // have that rider as its parent.
    EXPECT_EQ(second->GetComponentInChildren<Linker>()->target->transform()->parent(), second->transform());
    // The half turn about Y sends the wheel's 0.7 m forward offset backwards, so it lands at z =
    // 10 - 0.7 = 9.3.
    EXPECT_NEAR(second->transform()->Find("Wheel_F")->position().z, 10 - 0.7, 1e-4);
    GameObject* copy = Instantiate(rider, {0, 0, -5}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    Linker* copiedLink = copy->GetComponentInChildren<Linker>();
    EXPECT_EQ(copiedLink->target->transform()->parent(), copy->transform()) << "copies point into the copy";
    // The counter is the live rider's overridden 7, so a copy takes the current values of its
    // source.
    EXPECT_EQ(copy->transform()->Find("Wheel_F")->gameObject()->GetComponent<Probe>()->counter, 7);
}

TEST(Templates, MissingTemplateIsAnErrorNotACrash) {
    DataRoot data;
    TestWorld tw;
    EXPECT_EQ(Instantiate(TemplateRef{"nope"}, {}, Quaternion::identity()), nullptr);
    EXPECT_EQ(Instantiate(TemplateRef{"../escape"}, {}, Quaternion::identity()), nullptr);
}

}  // namespace
