/*
 * Turns a JSON mesh description into a mesh and shares that mesh among callers that pass the same
 * description. Read looks it up by its JSON text and on a miss calls Build, which takes either a
 * bare name with fixed dimensions or an object whose "shape" selects what to build. Params wraps
 * such an object, reporting unknown keys and out-of-range values through the load context. A
 * "parts" description calls Build again for each piece and merges the results. Cached meshes stay
 * until Clear.
 */
#include "platform/render/MeshCatalog.h"

#include <set>

#include "platform/object/FieldCodec.h"
#include "platform/object/LoadContext.h"
#include "platform/object/StaticReset.h"
#include "platform/render/MeshBuilder.h"

namespace nr {

namespace {

// Reads the parameters of one shape, rejecting names the shape does not take.
class Params {
public:
    // Checks all keys up front, so a misspelt one is reported instead of quietly leaving a default
    // in force. Only a reference to v is kept, so v must outlive this object.
    Params(const nlohmann::json& v, LoadContext& ctx, std::set<std::string> allowed) : v_(v), ctx_(ctx) {
        allowed.insert("shape");
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!allowed.count(it.key()))
                ctx.Fail("mesh shape \"" + v.value("shape", std::string()) + "\" has no parameter \"" + it.key() +
                         "\"");
    }
    // A default is returned without the limit check; only values from the JSON are tested.
    float Float(const char* k, float d, float lo = -1e9f) {
        if (!v_.contains(k)) return d;
        float f = codec::ReadFloat(v_[k], ctx_);
        if (f < lo) ctx_.Fail(std::string("mesh parameter \"") + k + "\" must be at least " + std::to_string(lo));
        return f;
    }
    float Positive(const char* k, float d) {
        float f = Float(k, d);
        // Written as !(f > 0) so that NaN is refused too.
        if (!(f > 0)) ctx_.Fail(std::string("mesh parameter \"") + k + "\" must be above zero");
        return f;
    }
    // The lower limits Build passes equal the minimums MeshBuilder clamps to, so a count that is
    // too low is reported rather than silently raised. The upper limit matters because some shapes
    // grow with the square: a plane of 512 divisions already has 1,048,576 vertices.
    int Int(const char* k, int d, int lo) {
        if (!v_.contains(k)) return d;
        int i = codec::ReadInt(v_[k], ctx_);
        if (i < lo || i > 512)
            ctx_.Fail(std::string("mesh parameter \"") + k + "\" must be between " + std::to_string(lo) + " and 512");
        return i;
    }
    Color Col(const char* k, Color d) { return v_.contains(k) ? codec::ReadColor(v_[k], ctx_) : d; }
    Vector3 Vec3(const char* k, Vector3 d) {
        if (!v_.contains(k)) return d;
        Vector3 r;
        // Fills all three components through a pointer to the first, which depends on x, y and z
        // lying next to each other in Vector3.
        codec::ReadFloats(v_[k], &r.x, 3, ctx_);
        if (!(r.x > 0 && r.y > 0 && r.z > 0)) ctx_.Fail(std::string("mesh parameter \"") + k + "\" must be above zero");
        return r;
    }
    Vector2 Vec2(const char* k, Vector2 d) {
        if (!v_.contains(k)) return d;
        Vector2 r;
        codec::ReadFloats(v_[k], &r.x, 2, ctx_);
        if (!(r.x > 0 && r.y > 0)) ctx_.Fail(std::string("mesh parameter \"") + k + "\" must be above zero");
        return r;
    }
    bool Bool(const char* k, bool d) {
        if (!v_.contains(k)) return d;
        bool b = d;
        FieldCodec<bool>::Read(b, v_[k], ctx_);
        return b;
    }
    const nlohmann::json& v() const { return v_; }
    LoadContext& ctx() { return ctx_; }

private:
    const nlohmann::json& v_;
    LoadContext& ctx_;
};

// Default for object descriptions, while bare names use white: "sphere" and {"shape": "sphere"}
// differ in colour as well as in segment count.
const Color kGrey{0.8f, 0.8f, 0.8f, 1};
const Color kRoad{0.33f, 0.34f, 0.38f, 1};
const Color kSide{0.95f, 0.6f, 0.15f, 1};

}  // namespace

std::map<std::string, MeshPtr>& MeshCatalog::Cache() {
    // Created on the first call, so it is ready even if another static initialiser asks for it.
    static std::map<std::string, MeshPtr> cache;
    return cache;
}

NR_STATIC_RESET(MeshCatalog, { MeshCatalog::Clear(); });

// Releases only the cache's own references. A mesh still held elsewhere lives on, and the next
// Read of its description builds a separate one.
void MeshCatalog::Clear() { Cache().clear(); }

MeshPtr MeshCatalog::Read(const nlohmann::json& v, LoadContext& ctx) {
    // A null description means no mesh and is not an error, so callers must expect a null pointer.
    if (v.is_null()) return nullptr;
    // nlohmann::json keeps object keys sorted, so their order in the source does not matter, but
    // the way a value is written does: 1 and 1.0 give different keys, and so do "cube" and "box".
    std::string key = v.dump();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MeshPtr m = Build(v, ctx);
    m->description = key;
    // Stored only after Build has finished. Later callers with this key get this same object, so
    // editing it changes the mesh for all of them.
    cache[key] = m;
    return m;
}

MeshPtr MeshCatalog::Build(const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_string()) {
        std::string n = v.get<std::string>();
        if (n == "cube" || n == "box") return MeshBuilder::Box({1, 1, 1}, Color::white());
        if (n == "sphere") return MeshBuilder::Sphere(0.5f, 16, 10, Color::white());
        if (n == "capsule") return MeshBuilder::Capsule(0.5f, 2, 12, Color::white());
        if (n == "cylinder") return MeshBuilder::Cylinder(0.5f, 2, 16, Color::white());
        if (n == "plane") return MeshBuilder::Plane(10, 10, 1, Color::white());
        if (n == "wedge" || n == "ramp") return MeshBuilder::Wedge({1, 1, 1}, Color::white());
        ctx.Fail("unknown mesh \"" + n +
                 "\" (cube, sphere, capsule, cylinder, plane, wedge, or an object with a shape)");
    }
    if (!v.is_object()) codec::WrongKind(v, "a mesh name or an object with a \"shape\"", ctx);
    auto shapeIt = v.find("shape");
    // The code below relies on Fail not returning: the next line reads through shapeIt, and the
    // function itself ends in a Fail with no return value after it.
    if (shapeIt == v.end() || !shapeIt->is_string()) ctx.Fail("a mesh description needs a \"shape\" name");
    std::string shape = shapeIt->get<std::string>();
    if (shape == "box") {
        Params p(v, ctx, {"size", "color"});
        return MeshBuilder::Box(p.Vec3("size", {1, 1, 1}), p.Col("color", kGrey));
    }
    if (shape == "wedge" || shape == "ramp") {
        Params p(v, ctx, {"size", "color"});
        return MeshBuilder::Wedge(p.Vec3("size", {1, 1, 1}), p.Col("color", kGrey));
    }
    if (shape == "plane") {
        Params p(v, ctx, {"size", "divisions", "color"});
        Vector2 s = p.Vec2("size", {10, 10});
        return MeshBuilder::Plane(s.x, s.y, p.Int("divisions", 1, 1), p.Col("color", kGrey));
    }
    if (shape == "cylinder") {
        Params p(v, ctx, {"radius", "height", "segments", "color"});
        return MeshBuilder::Cylinder(p.Positive("radius", 0.5f), p.Positive("height", 2), p.Int("segments", 12, 3),
                                     p.Col("color", kGrey));
    }
    if (shape == "sphere") {
        Params p(v, ctx, {"radius", "segments", "rings", "color"});
        return MeshBuilder::Sphere(p.Positive("radius", 0.5f), p.Int("segments", 12, 3), p.Int("rings", 8, 2),
                                   p.Col("color", kGrey));
    }
    if (shape == "capsule") {
        Params p(v, ctx, {"radius", "height", "segments", "color"});
        return MeshBuilder::Capsule(p.Positive("radius", 0.5f), p.Positive("height", 2), p.Int("segments", 12, 3),
                                    p.Col("color", kGrey));
    }
    if (shape == "torus") {
        Params p(v, ctx, {"radius", "tube", "segments", "sides", "color"});
        return MeshBuilder::Torus(p.Positive("radius", 1), p.Positive("tube", 0.25f), p.Int("segments", 24, 3),
                                  p.Int("sides", 8, 3), p.Col("color", kGrey));
    }
    if (shape == "road") {
        Params p(v, ctx, {"length", "width", "thickness", "top", "side", "segments", "rise"});
        return MeshBuilder::Road(p.Positive("length", 10), p.Positive("width", 4), p.Positive("thickness", 0.3f),
                                 p.Col("top", kRoad), p.Col("side", kSide), p.Int("segments", 1, 1),
                                 p.Float("rise", 0));
    }
    if (shape == "loop") {
        Params p(v, ctx, {"radius", "width", "thickness", "shift", "top", "side", "segments"});
        return MeshBuilder::Loop(p.Positive("radius", 6), p.Positive("width", 4), p.Positive("thickness", 0.3f),
                                 p.Float("shift", 0), p.Col("top", kRoad), p.Col("side", kSide),
                                 p.Int("segments", 32, 8));
    }
    if (shape == "turn") {
        Params p(v, ctx, {"radius", "angle", "bank", "width", "thickness", "top", "side", "segments"});
        // Angle and bank keep their sign: an angle of -90 turns left where 90 turns right.
        return MeshBuilder::BankedTurn(p.Positive("radius", 12), p.Float("angle", 90), p.Float("bank", 20),
                                       p.Positive("width", 4), p.Positive("thickness", 0.3f), p.Col("top", kRoad),
                                       p.Col("side", kSide), p.Int("segments", 16, 2));
    }
    if (shape == "sweep") {
        Params p(v, ctx, {"profile", "colors", "closed", "path", "ups", "caps"});
        SweepProfile profile;
        profile.closed = p.Bool("closed", true);
        auto points = v.find("profile");
        auto path = v.find("path");
        // Two points is also Sweep's own minimum, so a description that passes these checks does
        // not end in its empty mesh. The lists are read straight from v because Params has no
        // reader for them.
        if (points == v.end() || !points->is_array() || points->size() < 2)
            ctx.Fail("a sweep needs a \"profile\" of at least two [x, y] points");
        if (path == v.end() || !path->is_array() || path->size() < 2)
            ctx.Fail("a sweep needs a \"path\" of at least two [x, y, z] points");
        for (const auto& q : *points) {
            Vector2 pt;
            codec::ReadFloats(q, &pt.x, 2, ctx);
            profile.points.push_back(pt);
        }
        // The number of colours is not compared with the number of segments: Sweep repeats the
        // last one if there are too few and leaves extras unused.
        if (auto c = v.find("colors"); c != v.end()) {
            if (!c->is_array()) codec::WrongKind(*c, "a list of colours", ctx);
            for (const auto& col : *c) profile.colors.push_back(codec::ReadColor(col, ctx));
        }
        std::vector<PathFrame> frames;
        for (const auto& q : *path) {
            // Starts with PathFrame's default up of (0, 1, 0), which stays in force when "ups" is
            // absent.
            PathFrame f;
            codec::ReadFloats(q, &f.position.x, 3, ctx);
            frames.push_back(f);
        }
        if (auto ups = v.find("ups"); ups != v.end()) {
            // Equal lengths keep (*ups)[i] in range in the loop below.
            if (!ups->is_array() || ups->size() != frames.size())
                ctx.Fail("a sweep's \"ups\" needs one [x, y, z] per path point");
            for (size_t i = 0; i < frames.size(); ++i) codec::ReadFloats((*ups)[i], &frames[i].up.x, 3, ctx);
        }
        // Sweep ignores "caps" for open profiles and for those with fewer than three points.
        return MeshBuilder::Sweep(profile, frames, p.Bool("caps", true));
    }
    if (shape == "parts") {
        // Several shapes merged into one mesh, each placed in the mesh's frame: one draw and one
        // renderer for a figure made of many pieces.
        Params p(v, ctx, {"parts"});
        auto parts = v.find("parts");
        if (parts == v.end() || !parts->is_array() || parts->empty()) ctx.Fail("\"parts\" needs a list of parts");
        auto merged = std::make_shared<Mesh>();
        for (const auto& part : *parts) {
            if (!part.is_object() || !part.contains("mesh"))
                ctx.Fail("a part is {\"mesh\": ..., \"position\": [x, y, z], \"rotation\": [x, y, z]}");
            for (auto it = part.begin(); it != part.end(); ++it)
                if (it.key() != "mesh" && it.key() != "position" && it.key() != "rotation")
                    ctx.Fail("a part has no key \"" + it.key() + "\"");
            // Any form Build accepts works here, including another "parts" list. Calling Build
            // rather than Read keeps the pieces out of the cache; only the merged mesh is stored.
            MeshPtr m = Build(part["mesh"], ctx);
            Vector3 at, euler;
            if (part.contains("position")) codec::ReadFloats(part["position"], &at.x, 3, ctx);
            if (part.contains("rotation")) codec::ReadFloats(part["rotation"], &euler.x, 3, ctx);
            Quaternion q = Quaternion::Euler(euler);
            // Taken before this part adds its vertices, as its indices must be shifted past those
            // already merged: after a box with 24 vertices, index 0 of the next part becomes 24.
            auto base = static_cast<uint32_t>(merged->vertices.size());
            for (size_t i = 0; i < m->vertices.size(); ++i) {
                // Rotation comes first, about the part's own origin, then the move; the other
                // order would swing the offset round as well. Normals are only rotated, as a move
                // does not change a direction.
                merged->vertices.push_back(q * m->vertices[i] + at);
                merged->normals.push_back(i < m->normals.size() ? q * m->normals[i] : Vector3::up());
                // Each vertex adds one entry to every array, with a default where the part has
                // none, so the arrays stay the same length and later parts line up.
                merged->colors.push_back(i < m->colors.size() ? m->colors[i] : Color::white());
                merged->uv.push_back(i < m->uv.size() ? m->uv[i] : Vector2());
            }
            for (uint32_t t : m->triangles) merged->triangles.push_back(base + t);
        }
        // The arrays were filled directly, without FaceList::Finish, so the bounds must be
        // computed here. subMeshes stays empty, which Mesh treats as one range over all triangles.
        merged->RecalculateBounds();
        return merged;
    }
    ctx.Fail("unknown mesh shape \"" + shape + "\"");
}

}  // namespace nr
