/*
 * Checks the draw list that the UI system builds from canvases, images, text and masks, and how
 * sprites are found by name. The drawing tests build a small canvas tree, step a frame so the list
 * is rebuilt, then read its vertices, indices and batches in window pixels, where y grows
 * downwards. Element positions count from the centre of a 1920x1080 layout with y growing upwards,
 * so expected window heights subtract y. The last two tests need no world: they use the shared
 * SpriteLibrary and the SpritePtr field codec, and one of them swaps the global asset root for a
 * moment.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <stb_image_write.h>
#include <unistd.h>

#include "UiTestWorld.h"
#include "testkit/TempDir.h"
#include "platform/object/ProjectSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteCodec.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"

namespace nr::test {
namespace {

// Starts from an inverted box so that the first vertex sets all four sides. The range must hold at
// least one vertex: with a count of 0 the result has a width and height of -2e9.
Rect VertexBounds(const UiDrawList& l, size_t first, size_t count) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = first; i < first + count; ++i) {
        x0 = std::min(x0, l.vertices[i].x);
        y0 = std::min(y0, l.vertices[i].y);
        x1 = std::max(x1, l.vertices[i].x);
        y1 = std::max(y1, l.vertices[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

TEST(UiDraw, ImagesLandOnTheirWindowPixelsWithTheirColour) {
    UiTestWorld t(1280, 720);
    GameObject* canvas = t.MakeCanvas();
    GameObject* e = t.Element("Box", canvas, {300, 150}, {300, 150});
    auto* img = e->AddComponent<Image>();
    img->color = Color(1, 0.5f, 0.25f, 0.8f);
    // The group sits on the canvas object and still fades the image below it: 0.8 * 0.5 gives the
    // vertex alpha of 0.4. Green stays 0.5, so the colour channels are not multiplied by alpha.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    t.Step();
    const UiDrawList& l = t.ui->drawList();
    ASSERT_EQ(l.vertices.size(), 4u);
    ASSERT_EQ(l.batches.size(), 1u);
    EXPECT_EQ(l.batches[0].texture, nullptr);
    EXPECT_EQ(l.batches[0].indexCount, 6u);
    // A negative clip width marks a batch that nothing clips.
    EXPECT_LT(l.batches[0].clip[2], 0.0f);
    // 1280 / 1920 and 720 / 1080 are both 2/3. The box's left edge is 300 - 150 = 150 units right
    // of the centre, so 640 + 100 = 740 pixels; its top edge is 150 + 75 = 225 units up, so 360 -
    // 150 = 210.
    float s = 2.0f / 3.0f;
    Rect b = VertexBounds(l, 0, 4);
    EXPECT_NEAR(b.x, 640 + 150 * s, 1e-3f);
    EXPECT_NEAR(b.y, 360 - 225 * s, 1e-3f);
    EXPECT_NEAR(b.width, 300 * s, 1e-3f);
    EXPECT_NEAR(b.height, 150 * s, 1e-3f);
    EXPECT_FLOAT_EQ(l.vertices[0].g, 0.5f);
    EXPECT_FLOAT_EQ(l.vertices[0].a, 0.4f);
}

TEST(UiDraw, CanvasesDrawBySortingOrderAndHiddenOnesNotAtAll) {
    UiTestWorld t;
    GameObject* top = t.MakeCanvas("Top", 5);
    GameObject* bottom = t.MakeCanvas("Bottom", 0);
    GameObject* off = t.MakeCanvas("Off", 9);
    t.Element("A", top, {}, {10, 10})->AddComponent<Image>()->color = Color::red();
    t.Element("B", bottom, {}, {10, 10})->AddComponent<Image>()->color = Color::blue();
    t.Element("C", off, {}, {10, 10})->AddComponent<Image>();
    off->GetComponent<Canvas>()->enabled = false;
    t.Step();
    const auto& v = t.ui->drawList().vertices;
    // Two quads of four vertices: v[0] belongs to Bottom's blue box and v[4] to Top's red one,
    // although Top was created first. Off has the highest order and would add a third quad if it
    // were drawn.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[0].b, 1.0f);
    EXPECT_FLOAT_EQ(v[4].r, 1.0f);
    ASSERT_EQ(t.ui->drawnCanvases().size(), 2u);
    EXPECT_EQ(t.ui->drawnCanvases()[0]->gameObject(), bottom);
}

TEST(UiDraw, NeighboursSharingATextureShareABatch) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    SpritePtr panel = SpriteLibrary::Get().Find("panel");
    SpritePtr pause = SpriteLibrary::Get().Find("icon/pause");
    ASSERT_TRUE(panel && pause);
    // The single batch expected below depends on both pictures living in one texture.
    EXPECT_EQ(panel->texture, pause->texture);
    for (int i = 0; i < 3; ++i) {
        auto* img = t.Element("P" + std::to_string(i), canvas, {i * 150.0f, 0}, {140, 140})->AddComponent<Image>();
        img->sprite = i == 1 ? pause : panel;
        img->type = i == 1 ? ImageType::Simple : ImageType::Sliced;
    }
    t.Step();
    EXPECT_EQ(t.ui->drawList().batches.size(), 1u);
    // A sliced image is a 3x3 grid of nine quads and a simple one is a single quad, at six indices
    // each: 6 * 19 = 114.
    EXPECT_EQ(t.ui->drawList().indices.size(), 6u * (9 + 1 + 9));
    t.Element("Label", canvas, {0, -200}, {400, 80})->AddComponent<Text>()->text = "Go";
    t.Element("P3", canvas, {0, 200}, {140, 140})->AddComponent<Image>()->sprite = panel;
    t.Step();
    // The label needs a batch of its own, and P3 follows it in sibling order, so P3 cannot join
    // the first panels: panels, text, panel.
    EXPECT_EQ(t.ui->drawList().batches.size(), 3u);
}

TEST(UiDraw, ScrollViewsAndMasksClipTheirContent) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* view = t.Element("View", canvas, {0, 0}, {400, 300});
    GameObject* viewport = t.Element("Viewport", view, {0, 0}, {360, 260});
    GameObject* content = t.Element("Content", viewport, {0, 0}, {360, 900});
    content->AddComponent<Image>();
    auto* sr = view->AddComponent<ScrollRect>();
    sr->viewport = viewport->GetComponent<RectTransform>();
    sr->content = content->GetComponent<RectTransform>();
    GameObject* masked = t.Element("Masked", canvas, {600, 0}, {100, 100});
    masked->AddComponent<RectMask>();
    t.Element("Inside", masked, {0, 0}, {300, 300})->AddComponent<Image>();
    t.Step();
    const UiDrawList& l = t.ui->drawList();
    // Both images are untextured, so it is their different clips that keep them apart. A clip is
    // x, y, width, height: the 360x260 viewport around (960, 540) starts at (780, 410), and the
    // mask's left edge is 600 - 50 = 550 units from the centre.
    ASSERT_EQ(l.batches.size(), 2u);
    EXPECT_FLOAT_EQ(l.batches[0].clip[0], 960 - 180);
    EXPECT_FLOAT_EQ(l.batches[0].clip[1], 540 - 130);
    EXPECT_FLOAT_EQ(l.batches[0].clip[2], 360);
    EXPECT_FLOAT_EQ(l.batches[0].clip[3], 260);
    EXPECT_FLOAT_EQ(l.batches[1].clip[0], 960 + 550);
    EXPECT_FLOAT_EQ(l.batches[1].clip[2], 100);
    // Clipped-off parts catch no pointers either.
    EXPECT_EQ(t.ui->Raycast(UiTestWorld::At({0, 400})), nullptr);
    // Content is 900 units tall and reaches 450 up, so the point at 400 above was inside its rect
    // but beyond the viewport's 130. The point at 100 is inside both.
    EXPECT_EQ(t.ui->Raycast(UiTestWorld::At({0, 100})), content);
}

TEST(UiDraw, FilledImagesCoverTheirFillAmount) {
    UiTestWorld t;
    GameObject* canvas = t.MakeCanvas();
    GameObject* e = t.Element("Bar", canvas, {0, 0}, {400, 400});
    auto* img = e->AddComponent<Image>();
    img->type = ImageType::Filled;
    // The bar spans x 760 to 1160 and y 340 to 740. A radial fill is a fan around the centre: a
    // quarter passes one corner and takes two triangles, a half passes two corners and takes
    // three, and a full circle is a plain quad again.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect bounds;  // window pixels
        size_t triangles;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {760, 340, 100, 400}, 2},
        {FillMethod::Horizontal, 1, 0.25f, {1060, 340, 100, 400}, 2},
        {FillMethod::Vertical, 0, 0.5f, {760, 540, 400, 200}, 2},
        {FillMethod::Vertical, 1, 0.5f, {760, 340, 400, 200}, 2},
        // A quarter clockwise from the top: the top-right quadrant.
        {FillMethod::Radial360, 2, 0.25f, {960, 340, 200, 200}, 2},
        // Half from the bottom, clockwise: the left half.
        {FillMethod::Radial360, 0, 0.5f, {760, 340, 200, 400}, 3},
        {FillMethod::Radial360, 0, 1.0f, {760, 340, 400, 400}, 2},
    };
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        t.Step();
        const UiDrawList& l = t.ui->drawList();
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + c.amount);
        EXPECT_EQ(l.indices.size(), c.triangles * 3);
        Rect b = VertexBounds(l, 0, l.vertices.size());
        EXPECT_NEAR(b.x, c.bounds.x, 1e-2f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-2f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-2f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-2f);
    }
    img->fillAmount = 0;
    t.Step();
    EXPECT_TRUE(t.ui->drawList().indices.empty());
}

TEST(UiDraw, SpritesComeFromNamesAndFiles) {
    for (const std::string& n : SpriteLibrary::Get().GeneratedNames()) {
        SpritePtr s = SpriteLibrary::Get().Find(n);
        ASSERT_TRUE(s) << n;
        // Every generated picture has ink and an empty margin somewhere (except solid white).
        int inked = 0;
        for (int y = 0; y < static_cast<int>(s->rect.height); ++y)
            for (int x = 0; x < static_cast<int>(s->rect.width); ++x) {
                // Skips to the sprite's own rect inside the texture, four bytes a pixel, with
                // alpha at +3. In a texture 64 wide, a rect at (8, 2) starts at byte (2 * 64 + 8)
                // * 4 = 544.
                size_t at =
                    ((static_cast<size_t>(s->rect.y) + y) * s->texture->width + static_cast<size_t>(s->rect.x) + x) * 4;
                inked += s->texture->pixels[at + 3] > 128;
            }
        EXPECT_GT(inked, 0) << n;
        if (n != "white") {
            EXPECT_LT(inked, s->rect.width * s->rect.height) << n;
        }
    }
    std::string error;
    EXPECT_FALSE(SpriteLibrary::Get().Find("icon/nothing", &error));
    EXPECT_NE(error.find("icon/nothing"), std::string::npos);
    EXPECT_FALSE(SpriteLibrary::Get().Find("../secret.png", &error));

    // The asset root is global, so it is put back before the assertions on the results: a failing
    // ASSERT returns at once and would leave later tests reading from the temporary folder.
    std::string root = AssetPaths::Root();
    test::TempDir temp("nr-ui-sprites");
    const std::filesystem::path& dir = temp.path();
    std::filesystem::create_directories(dir / "sprites");
    uint8_t px[2 * 3 * 4] = {};
    for (int i = 0; i < 6; ++i) px[i * 4] = px[i * 4 + 3] = 255;
    // The final 8 is the row stride: 2 pixels of 4 bytes.
    ASSERT_TRUE(stbi_write_png((dir / "sprites" / "red.png").c_str(), 2, 3, 4, px, 8));
    AssetPaths::SetRoot(dir.string());
    SpritePtr red = SpriteLibrary::Get().Find("sprites/red.png", &error);
    SpritePtr missing = SpriteLibrary::Get().Find("sprites/none.png", &error);
    AssetPaths::SetRoot(root);
    ASSERT_TRUE(red) << error;
    EXPECT_EQ(red->texture->width, 2);
    EXPECT_EQ(red->size().y, 3.0f);
    EXPECT_EQ(red->texture->pixels[0], 255);
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find("none.png"), std::string::npos);
}

TEST(UiDraw, SpriteFieldsReadNamesFromSceneData) {
    SpritePtr s;
    LoadContext ctx;
    FieldCodec<SpritePtr>::Read(s, nlohmann::json("icon/play"), ctx);
    ASSERT_TRUE(s);
    EXPECT_EQ(FieldCodec<SpritePtr>::Write(s), "icon/play");
    // A JSON null clears the field, while an unknown name or a value that is not a string throws,
    // so a bad scene entry does not turn into an empty sprite.
    FieldCodec<SpritePtr>::Read(s, nlohmann::json(), ctx);
    EXPECT_FALSE(s);
    EXPECT_THROW(FieldCodec<SpritePtr>::Read(s, nlohmann::json("icon/none"), ctx), LoadError);
    EXPECT_THROW(FieldCodec<SpritePtr>::Read(s, nlohmann::json(3), ctx), LoadError);
}

}  // namespace
}  // namespace nr::test
