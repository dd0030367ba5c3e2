// Procedural meshes: counts, flat normals that agree with the winding and face outwards, bounds.
#include <functional>

#include <gtest/gtest.h>

#include "platform/object/LoadContext.h"
#include "platform/object/LoadError.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCatalog.h"

namespace nr {
namespace {

// Takes t as an index into the triangle list, a multiple of 3, and not as a face number. The cross
// product points to the side from which the corners run clockwise (X right, Y up, Z forward). Its
// length is twice the triangle's area, so callers use its direction only, and a collapsed triangle
// gives zero.
Vector3 FaceNormal(const Mesh& m, size_t t) {
    const Vector3& a = m.vertices[m.triangles[t]];
    const Vector3& b = m.vertices[m.triangles[t + 1]];
    const Vector3& c = m.vertices[m.triangles[t + 2]];
    return Vector3::Cross(b - a, c - a);
}

Vector3 FaceCentre(const Mesh& m, size_t t) {
    return (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] + m.vertices[m.triangles[t + 2]]) / 3.0f;
}

// `inside`: a point within a convex solid, that every face must turn away from; null for others.
void ExpectConsistent(const Mesh& m, const Vector3* inside, const char* what) {
    // The size checks come first because the loop below indexes normals by vertex and reads three
    // indices at a time. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(m.vertices.size(), m.normals.size()) << what;
    ASSERT_EQ(m.vertices.size(), m.colors.size()) << what;
    ASSERT_EQ(m.triangles.size() % 3, 0u) << what;
    // Bad faces are counted and reported once per mesh, so a wholly inverted shape does not print
    // a failure for each triangle.
    int inward = 0, miswound = 0;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        Vector3 n = m.normals[m.triangles[t]];
        EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4) << what;
        // Flat: all three corners carry the face's own normal, matching its clockwise winding.
        for (int k = 1; k < 3; ++k) EXPECT_EQ(m.normals[m.triangles[t + k]], n) << what;
        // Zero counts as wrong as well, which catches triangles without area.
        if (Vector3::Dot(FaceNormal(m, t), n) <= 0) ++miswound;
        // The line from an inner point to a face's centre must run along the outward normal. This
        // holds for every face only when the solid is convex; on a torus, faces around the hole
        // can fail it while being correct.
        if (inside && Vector3::Dot(FaceCentre(m, t) - *inside, n) <= 0) ++inward;
    }
    EXPECT_EQ(miswound, 0) << what;
    EXPECT_EQ(inward, 0) << what;
}

TEST(MeshBuilder, ShapesHaveTheirCountsNormalsAndBounds) {
    struct Case {
        const char* name;
        std::function<MeshPtr()> build;
        // Counts follow from the subdivision. The cylinder with 12 segments has 12 * 2 on its side
        // and 12 in each cap, 48 in all; the torus has 16 * 8 * 2 = 256; the plane with 3
        // divisions has 3 * 3 * 2 = 18.
        int triangles;
        Vector3 size;
        bool convex;
        // Used only for convex shapes, and it must lie strictly inside. The wedge's slope passes
        // through the middle of its bounds, so its point sits lower. The road's deck is at height
        // 0 with the body below, and it runs from z = 0 to 10, hence (0, -0.25, 5).
        Vector3 inside;
    } cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({2, 1, 3});
         },
         12,
         {2, 1, 3},
         true,
         {}},
        {"wedge",
         [] {
             return MeshBuilder::Wedge({2, 1, 4});
         },
         8,
         {2, 1, 4},
         true,
         {0, -0.2f, 0.5f}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 12); }, 48, {1, 2, 1}, true, {}},
        {"sphere", [] { return MeshBuilder::Sphere(1, 12, 8); }, 168, {2, 2, 2}, true, {}},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 12); }, 144, {1, 3, 1}, true, {}},
        {"torus", [] { return MeshBuilder::Torus(2, 0.5f, 16, 8); }, 256, {5, 1, 5}, false, {}},
        {"plane", [] { return MeshBuilder::Plane(4, 6, 3); }, 18, {4, 0, 6}, false, {}},
        {"road",
         [] { return MeshBuilder::Road(10, 4, 0.5f, Color::white(), Color::red()); },
         16,
         {4, 0.5f, 10},
         true,
         {0, -0.25f, 5}},
    };
    for (const auto& c : cases) {
        MeshPtr m = c.build();
        EXPECT_EQ(m->triangleCount(), c.triangles) << c.name;
        // The round shapes use 12 or 16 segments, so corners fall on both the X and Z axes and the
        // bounds reach the full diameter. With a count not divisible by four, a polygon would fall
        // short on some side.
        Vector3 s = m->bounds.size();
        EXPECT_NEAR(s.x, c.size.x, 0.02f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 0.02f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 0.02f) << c.name;
        ExpectConsistent(*m, c.convex ? &c.inside : nullptr, c.name);
    }
}

TEST(MeshBuilder, WedgeRisesTowardsPlusZ) {
    MeshPtr m = MeshBuilder::Wedge({2, 1, 4});
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
        Vector3 n = m->normals[m->triangles[t]];
        // Picks out the slope, since the bottom faces down and the other sides stand upright. A
        // rise of 1 over a length of 4 gives a normal of about (0, 0.97, -0.24).
        if (n.y > 0.1f) {
            EXPECT_LT(n.z, 0) << "the slope faces the rider coming from -Z";
        }
    }
}

// Normal of the riding surface (the top colour) nearest to a point.
Vector3 DeckNormalNear(const Mesh& m, const Color& top, const Vector3& p) {
    float best = 1e30f;
    Vector3 n;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        // Skips sides and underside, which carry another colour. Looking at the first corner is
        // enough as long as a face has one colour.
        if (!(m.colors[m.triangles[t]] == top)) continue;
        // Distance is measured to the face's centre and not to its nearest point, so p should lie
        // close to the middle of the deck.
        float d = Vector3::Distance(FaceCentre(m, t), p);
        if (d < best) {
            best = d;
            n = m.normals[m.triangles[t]];
        }
    }
    return n;
}

TEST(MeshBuilder, LoopAndTurnDecksFaceTheRider) {
    // The two colours must differ, because the deck is found by its colour alone.
    const Color top{0.3f, 0.3f, 0.3f, 1}, side = Color::red();
    // Radius 5, width 4, thickness 0.4 and a sideways shift of 6 over the full circle. The top is
    // therefore at 2 * 5 + 0.4 = 10.4, and the width on X is 4 + 6.
    MeshPtr loop = MeshBuilder::Loop(5, 4, 0.4f, 6, top, side, 32);
    ExpectConsistent(*loop, nullptr, "loop");
    EXPECT_NEAR(loop->bounds.max().y, 10.4f, 0.05f);  // the deck's underside at the top
    EXPECT_NEAR(loop->bounds.max().x - loop->bounds.min().x, 4 + 6, 0.3f);
    EXPECT_GT(DeckNormalNear(*loop, top, {0, 0, 0.5f}).y, 0.9f) << "upwards at the entry";
    // The sample points follow the sideways shift: half-way round the deck has moved 6 / 2 = 3
    // along X at height 10, and a quarter of the way round 6 / 4 = 1.5 at height 5.
    EXPECT_LT(DeckNormalNear(*loop, top, {3, 10, 0}).y, -0.9f) << "downwards at the top";
    EXPECT_LT(DeckNormalNear(*loop, top, {1.5f, 5, 5}).z, -0.9f) << "backwards on the far side";

    // A quarter circle of radius 10, banked by 30 degrees. The point half-way, at 45 degrees, is
    // about (2.93, 0, 7.07).
    MeshPtr turn = MeshBuilder::BankedTurn(10, 90, 30, 4, 0.3f, top, side, 16);
    ExpectConsistent(*turn, nullptr, "turn");
    // Half-way round a right turn the deck leans towards the turn's centre at (10, 0, 0).
    Vector3 mid{10 - 10 * std::cos(Mathf::PI / 4), 0, 10 * std::sin(Mathf::PI / 4)};
    Vector3 n = DeckNormalNear(*turn, top, mid);
    Vector3 toCentre = (Vector3{10, 0, 0} - mid).Normalized();
    // The expected normal is straight up tilted 30 degrees towards the centre. The deck is made of
    // flat faces, each spanning 90 / 16 = 5.6 degrees of the turn, so the nearest face only
    // approximates the exact lean and 6 degrees are allowed.
    EXPECT_NEAR(
        Vector3::Angle(n, Vector3::up() * std::cos(30 * Mathf::Deg2Rad) + toCentre * std::sin(30 * Mathf::Deg2Rad)), 0,
        6);
}

TEST(MeshBuilder, ClockwiseProfilesAreTurnedOver) {
    SweepProfile p;
    p.points = {{1, 0}, {1, -1}, {-1, -1}, {-1, 0}};  // clockwise
    // Colour i belongs to the side from point i to point i + 1, and the last one to the side that
    // closes the profile. Reversing the points alone would shift the colours onto the wrong sides,
    // so they have to be reordered together.
    p.colors = {Color::red(), Color::green(), Color::blue(), Color::white()};
    MeshPtr m = MeshBuilder::Sweep(p, MeshBuilder::StraightPath(5));
    Vector3 inside{0, -0.5f, 2.5f};
    ExpectConsistent(*m, &inside, "clockwise sweep");
    // Each side keeps its colour: the right side (1,0)-(1,-1) stays red, the top white.
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
        Vector3 n = m->normals[m->triangles[t]];
        if (n.x > 0.9f) {
            EXPECT_EQ(m->colors[m->triangles[t]], Color::red());
        }
        if (n.y > 0.9f) {
            EXPECT_EQ(m->colors[m->triangles[t]], Color::white());
        }
    }
}

TEST(MeshCatalog, DescriptionsBuildSharedMeshesAndRejectMistakes) {
    LoadContext ctx;
    ctx.file = "test.json";
    MeshPtr a = MeshCatalog::Read(nlohmann::json::parse(R"({"shape": "box", "size": [2, 1, 3]})"), ctx);
    MeshPtr b = MeshCatalog::Read(nlohmann::json::parse(R"({"shape": "box", "size": [2, 1, 3]})"), ctx);
    // Compares pointers, not contents: two separate but equal meshes would fail here.
    EXPECT_EQ(a, b) << "identical descriptions share one mesh, so they batch";
    EXPECT_NEAR(a->bounds.size().z, 3, 1e-5);
    EXPECT_EQ(MeshCatalog::Read(nlohmann::json::parse(R"("cube")"), ctx)->triangleCount(), 12);
    MeshPtr swept =
        MeshCatalog::Read(nlohmann::json::parse(R"({"shape": "sweep", "profile": [[1, 0], [-1, 0]], "closed": false,
                                  "path": [[0, 0, 0], [0, 0, 5], [0, 1, 10]]})"),
                          ctx);
    // An open profile of two points has one side, and a path of three points has two stretches: 1
    // * 2 quads, so 4 triangles.
    EXPECT_EQ(swept->triangleCount(), 4);

    // Each entry is valid JSON and breaks one rule, so the LoadError comes from the catalogue and
    // not from the parser: an unknown key, an unknown shape, no shape, too many segments, a zero
    // size, a profile of one point, and an unknown name.
    const char* bad[] = {
        R"({"shape": "box", "size": [2, 1, 3], "colour": "#FF0000"})",
        R"({"shape": "blob"})",
        R"({"size": [1, 1, 1]})",
        R"({"shape": "cylinder", "segments": 100000})",
        R"({"shape": "box", "size": [0, 1, 1]})",
        R"({"shape": "sweep", "profile": [[1, 0]], "path": [[0, 0, 0], [0, 0, 1]]})",
        R"("teapot")",
    };
    for (const char* j : bad) EXPECT_THROW(MeshCatalog::Read(nlohmann::json::parse(j), ctx), LoadError) << j;
}

// A solid is closed when each edge is also used by a neighbouring face in the opposite direction.
// Flat meshes repeat a corner for each face normal that meets there, so edges have to be matched
// by position and not by vertex index. The open cases are a plane, an open profile and a sweep
// without caps.
TEST(Mesh, ClosedSolidsAreToldFromOpenSurfaces) {
    LoadContext ctx;
    ctx.file = "test.json";
    const struct {
        const char* description;
        bool closed;
    } cases[] = {
        {R"("cube")", true},
        {R"({"shape": "sphere", "radius": 2, "segments": 9, "rings": 5})", true},
        {R"({"shape": "cylinder", "segments": 7})", true},
        {R"({"shape": "capsule"})", true},
        {R"({"shape": "torus"})", true},
        {R"({"shape": "wedge", "size": [3, 1, 4]})", true},
        {R"({"shape": "road", "length": 30, "segments": 4, "rise": 2})", true},
        {R"({"shape": "sweep", "profile": [[2, 0], [0, 1], [-2, 0]], "path": [[0, 0, 0], [0, 0, 5], [1, 1, 10]]})",
         true},
        {R"("plane")", false},
        {R"({"shape": "sweep", "profile": [[1, 0], [-1, 0]], "closed": false, "path": [[0, 0, 0], [0, 0, 5]]})", false},
        {R"({"shape": "sweep", "profile": [[2, 0], [0, 1], [-2, 0]], "caps": false, "path": [[0, 0, 0], [0, 0, 5]]})",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshCatalog::Read(nlohmann::json::parse(c.description), ctx)->IsClosed(), c.closed) << c.description;

    // A box with a face missing or a triangle turned over has an edge without its partner.
    Mesh box = *MeshBuilder::Box({1, 1, 1});
    // Also makes the mesh work out its answer before it is changed, so the later check shows that
    // MarkChanged discards a remembered result.
    ASSERT_TRUE(box.IsClosed());
    // Drops the last three indices, which is one triangle.
    box.triangles.resize(box.triangles.size() - 3);
    box.MarkChanged();
    EXPECT_FALSE(box.IsClosed()) << "a changed mesh is looked at again";
    // Copies the mesh, so the edit below does not touch the one the builder returned.
    Mesh flipped = *MeshBuilder::Box({1, 1, 1});
    // Swapping two corners reverses the winding, so this triangle's edges run the same way as its
    // neighbours' and no longer pair up.
    std::swap(flipped.triangles[1], flipped.triangles[2]);
    flipped.MarkChanged();
    EXPECT_FALSE(flipped.IsClosed());
}

TEST(Mesh, BoxesAndRectanglesThatFillTheirBoundsAreToldFromOtherShapes) {
    LoadContext ctx;
    ctx.file = "test.json";
    const struct {
        const char* description;
        MeshFill fill;
        Vector3 front;
    } cases[] = {
        {R"({"shape": "box", "size": [1400, 1, 3600]})", MeshFill::Box, {}},
        {R"({"shape": "plane", "size": [400, 300], "divisions": 3})", MeshFill::Rectangle, {0, 1, 0}},
        {R"({"shape": "wedge", "size": [6, 1.5, 5]})", MeshFill::Partial, {}},
        {R"({"shape": "road", "length": 30, "rise": 2})", MeshFill::Partial, {}},
        {R"({"shape": "sphere"})", MeshFill::Partial, {}},
        {R"({"shape": "cylinder"})", MeshFill::Partial, {}},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so the comparison below shows that Fill writes
        // the direction every time, including zero for shapes that have no single front.
        Vector3 front{9, 9, 9};
        EXPECT_EQ(MeshCatalog::Read(nlohmann::json::parse(c.description), ctx)->Fill(&front), c.fill) << c.description;
        EXPECT_EQ(front, c.front) << c.description;
    }

    // A box short of a face, one whose bounds are larger than its corners, a plane with a
    // triangle turned over or missing: none of them covers its whole box.
    Mesh open = *MeshBuilder::Box({2, 2, 2});
    // Six indices are two triangles, a whole side of the box.
    open.triangles.resize(open.triangles.size() - 6);
    open.MarkChanged();
    EXPECT_EQ(open.Fill(), MeshFill::Partial);
    Mesh loose = *MeshBuilder::Box({2, 2, 2});
    // The corners still span 2 in height while the bounds claim 3, so the box no longer fills them
    // although its surface is closed.
    loose.bounds = Bounds({0, 0, 0}, {2, 3, 2});
    loose.MarkChanged();
    EXPECT_EQ(loose.Fill(), MeshFill::Partial);
    Mesh turned = *MeshBuilder::Plane(4, 4, 2);
    std::swap(turned.triangles[1], turned.triangles[2]);
    turned.MarkChanged();
    EXPECT_EQ(turned.Fill(), MeshFill::Partial);
    Mesh holed = *MeshBuilder::Plane(4, 4, 2);
    // One triangle of eight is gone. The outline and bounds of the plane can stay the same, so
    // comparing extents alone would not notice the hole.
    holed.triangles.resize(holed.triangles.size() - 3);
    holed.MarkChanged();
    EXPECT_EQ(holed.Fill(), MeshFill::Partial);
}

TEST(Mesh, FlatShadingIsToldFromSharedNormals) {
    // Every built shape keeps a normal per face; merged parts too.
    for (const MeshPtr& m : {MeshBuilder::Box({1, 2, 3}), MeshBuilder::Sphere(1, 9, 5), MeshBuilder::Plane(4, 4, 3)})
        EXPECT_TRUE(m->IsFlat());
    // Corners shared between faces and given averaged normals are smooth.
    Mesh quad;
    // The third corner is lifted by 0.5 so that the two triangles do not lie in one plane. In a
    // level quad the averaged normals would equal the face normals, and the mesh would still count
    // as flat.
    quad.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0.5f}, {1, 0, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(quad.IsFlat()) << "no normals: every corner faces up";
    // No MarkChanged follows, so RecalculateNormals itself has to discard the answer remembered
    // from the check above.
    quad.RecalculateNormals();
    EXPECT_FALSE(quad.IsFlat()) << "a changed mesh is looked at again";
}

}  // namespace
}  // namespace nr
