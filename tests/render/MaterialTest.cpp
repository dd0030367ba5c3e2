// Materials: named properties, shared versus own copies, and the scene-data format.
#include <gtest/gtest.h>

#include "platform/object/LoadContext.h"
#include "platform/object/LoadError.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderCodecs.h"
#include "platform/render/RenderTypes.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Well-known names such as _Color, _EmissionColor and _MainTex reach the material's own fields,
// while other names are kept by name. Both kinds go through the same setters.
TEST(Material, NamedColoursMapToTheirFields) {
    Material m;
    m.SetColor("_Color", Color::red());
    m.SetColor("_EmissionColor", Color(0.2f, 0.2f, 0));
    m.SetColor("_CandyColor", Color(1, 0.5f, 0.5f));
    EXPECT_EQ(m.color, Color::red());
    EXPECT_EQ(m.emission, Color(0.2f, 0.2f, 0));
    EXPECT_EQ(m.GetColor("_CandyColor"), Color(1, 0.5f, 0.5f));
    EXPECT_TRUE(m.HasProperty("_CandyColor"));
    EXPECT_FALSE(m.HasProperty("_Glow"));
    // Reading a colour that was never set gives black and does not fail, so HasProperty is the way
    // to tell unset from black.
    EXPECT_EQ(m.GetColor("_Glow"), Color::black());
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.25f, 0));
    m.SetTextureOffset("_DetailTex", {0.5f, 0.5f});
    EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vector2(0.5f, 0.5f));
    // An offset stored for another texture must not spill into the main texture's field.
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.25f, 0));
}

TEST(Material, OwnCopyLeavesTheSharedMaterialAlone) {
    RegisterRenderTypes();
    test::TestWorld world;
    auto shared = std::make_shared<Material>();
    shared->name = "Paint";
    MeshRenderer* a = world->CreateObject("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = world->CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // A change to the shared material after it was assigned shows on a renderer using it, because
    // both renderers hold the same object and not a copy.
    shared->SetColor("_Color", Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color, Color::blue());

    // The first call to material() makes this renderer's own copy, and the later call must return
    // that same copy, or changes made through it would be lost.
    MaterialPtr own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->color, Color::blue()) << "the copy starts as the shared one";
    own->SetColor("_Color", Color::green());
    EXPECT_EQ(shared->color, Color::blue());
    EXPECT_EQ(a->material(), own) << "one copy per renderer";
    // Assigning a shared material again replaces the renderer's own copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
}

class MaterialData : public ::testing::Test {
protected:
    // Reads one material from JSON text with a fresh context that carries the same file name each
    // time, so two calls with the same text count as the same description in the same file. A
    // LoadError passes through to the caller.
    MaterialPtr Read(const char* json) {
        LoadContext ctx;
        ctx.file = "test.json";
        MaterialPtr m;
        FieldCodec<MaterialPtr>::Read(m, nlohmann::json::parse(json), ctx);
        return m;
    }
    test::TestWorld world_;
};

TEST_F(MaterialData, InlineNamedAndRoundTrip) {
    MaterialPtr m = Read(R"({"color": "#FF0000", "texture": "checker", "textureScale": [4, 4], "emission": [0.1, 0, 0],
                            "colors": {"_CandyColor": [1, 0.5, 0.5]}, "transparent": true})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->color, Color::red());
    ASSERT_TRUE(m->mainTexture);
    EXPECT_EQ(m->mainTextureScale, Vector2(4, 4));
    EXPECT_TRUE(m->transparent);
    EXPECT_EQ(m->GetColor("_CandyColor"), Color(1, 0.5f, 0.5f));
    // The same description in the same file is the same material; written back it reads the same.
    EXPECT_EQ(Read(R"({"color": "#FF0000", "texture": "checker", "textureScale": [4, 4], "emission": [0.1, 0, 0],
                       "colors": {"_CandyColor": [1, 0.5, 0.5]}, "transparent": true})"),
              m);
    LoadContext ctx;
    // Writes the material out as data and parses that again. The fields are compared one by one,
    // so the test does not depend on whether the result is the same object.
    MaterialPtr again = MaterialLibrary::Parse(MaterialLibrary::Write(m), ctx);
    EXPECT_EQ(again->color, m->color);
    EXPECT_EQ(again->mainTextureScale, m->mainTextureScale);
    EXPECT_EQ(again->GetColor("_CandyColor"), m->GetColor("_CandyColor"));

    auto paint = std::make_shared<Material>();
    MaterialLibrary::Register("TestPaint", paint);
    EXPECT_EQ(Read(R"("TestPaint")"), paint);
    // A registered material is written as its name alone, so reading it back finds the same object
    // and not a copy of its fields.
    EXPECT_EQ(MaterialLibrary::Write(paint), "TestPaint");
    EXPECT_EQ(Read("null"), nullptr);
}

TEST_F(MaterialData, BadDescriptionsAreRejectedByName) {
    struct Case {
        const char* json;
        // Text the error message must contain, so that whoever wrote the data can find the bad
        // entry. The key "colour" is misspelt on purpose: unknown keys are rejected, not ignored.
        const char* mentions;
    } cases[] = {
        {R"("NoSuchMaterial")", "NoSuchMaterial"}, {R"({"colour": [1, 0, 0]})", "colour"},
        {R"({"shader": "Glass"})", "Glass"},       {R"({"texture": "no-such-texture"})", "no-such-texture"},
        {R"({"color": "red"})", "color"},          {R"(42)", "material"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.json);
            // Reached only when Read accepted the bad text. An exception of another type is not
            // caught here and fails the test too.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace nr
