/*
 * Checks that a scene which cannot be loaded is refused with a useful message and leaves the world
 * as it was. A table of broken scenes, given as JSON text, is built straight through ObjectLoader,
 * and the text of the LoadError is searched for the expected fragments. A separate test goes
 * through TestWorld::Load to see that a failed load keeps the scene already active.
 */
#include <gtest/gtest.h>

#include "object/Linker.h"
#include "platform/object/LoadContext.h"
#include "platform/object/ObjectLoader.h"
#include "testkit/TestWorld.h"

using namespace nr;
using namespace nr::test;

namespace {

struct ErrorCase {
    const char* name;
    const char* scene;
    // Fragments may occur anywhere in the message and in any order. Some include the quotes, so
    // "A/B" has to appear as the full quoted path of the nested object.
    std::vector<std::string> mustMention;
};

class LoaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LoaderErrors, NameFileObjectComponentAndField) {
    // Declared before the world, so it is destroyed after it and its setup lasts for the world's
    // whole life.
    DataRoot data;
    TestWorld tw;
    // Gives the world a root of its own, so the final count catches both objects left over from
    // the broken scene and a loader that clears what was there before.
    tw->CreateObject("Existing");
    size_t rootsBefore = tw->roots().size();
    LoadContext ctx;
    // The scene comes from a string; this name is set so that the message can be checked for it.
    ctx.file = "scenes/broken.json";
    ObjectLoader loader(tw.world());
    try {
        loader.BuildScene(nlohmann::json::parse(GetParam().scene), ctx);
        FAIL() << "the broken scene loaded";
    } catch (const LoadError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("scenes/broken.json"), std::string::npos) << msg;
        for (auto& m : GetParam().mustMention) EXPECT_NE(msg.find(m), std::string::npos) << "'" << m << "' in: " << msg;
    }
    EXPECT_EQ(tw->roots().size(), rootsBefore) << "nothing of a broken scene is left behind";
}

// Each scene is valid JSON with one mistake the test looks for, so parsing succeeds and the error
// has to come from the loader. In "argument_kind", for instance, Probe's Add takes an int but is
// given "x", and the message must name the entry as onHit[0].
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderErrors,
    ::testing::Values(
        ErrorCase{"unknown_type",
                  R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                  {"\"A\"", "Nope", "unknown component type"}},
        ErrorCase{
            "unknown_field",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "spede": 1}]}]}]})",
            {"\"A/B\"", "Probe", "\"spede\"", "unknown field"}},
        ErrorCase{"wrong_kind",
                  R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "ten"}]}]})",
                  {"Probe", "\"counter\"", "expected an integer", "a text"}},
        ErrorCase{"wrong_vector",
                  R"({"objects": [{"name": "A", "components": [{"type": "Linker", "points": [[1, 2]]}]}]})",
                  {"Linker", "points[0]", "3 numbers"}},
        ErrorCase{"bad_colour",
                  R"({"objects": [{"name": "A", "components": [{"type": "Linker", "tint": "red"}]}]})",
                  {"\"tint\"", "#RRGGBB"}},
        ErrorCase{"dangling_path",
                  R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A/Missing"}]}]})",
                  {"\"A\"", "Linker", "\"target\"", "no object at path \"A/Missing\""}},
        ErrorCase{"missing_component_on_target",
                  R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Linker", "probe": "A"}]}]})",
                  {"\"B\"", "\"probe\"", "no component"}},
        ErrorCase{
            "unknown_operation",
            R"({"objects": [{"name": "A", "components": [{"type": "Linker", "onHit": [{"target": "A", "component": "Probe", "method": "Fly"}]}]}]})",
            {"onHit[0]", "no operation \"Fly\""}},
        ErrorCase{
            "argument_kind",
            R"({"objects": [{"name": "A", "components": [{"type": "Linker", "onHit": [{"target": "A", "component": "Probe", "method": "Add", "arg": "x"}]}]}]})",
            {"onHit[0]", "an integer"}},
        ErrorCase{
            "unknown_object_key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", {"\"A\"", "\"positon\""}},
        ErrorCase{"unknown_tag", R"({"objects": [{"name": "A", "tag": "Plyer"}]})", {"\"A\"", "tag \"Plyer\""}},
        ErrorCase{"missing_template",
                  R"({"objects": [{"name": "A", "template": "nothing/here"}]})",
                  {"\"A\"", "nothing/here"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Loader, BrokenSceneFileKeepsTheActiveScene) {
    DataRoot data;
    TestWorld tw;
    tw.Load("second");
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_THROW(tw.Load("does-not-exist"), LoadError);
    EXPECT_NE(GameObject::Find("C"), nullptr) << "a scene that fails to load is never half-used";
    // Finding C is not enough: its reference must still resolve to the A that is now in the world.
    Linker* l = GameObject::Find("C")->GetComponent<Linker>();
    EXPECT_EQ(l->target.get(), GameObject::Find("A"));
}

}  // namespace
