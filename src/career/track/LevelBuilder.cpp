#include "career/track/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "career/track/LevelObjects.h"
#include "career/track/TrackTheme.h"
#include "platform/object/LoadError.h"

namespace nr {

using nlohmann::json;

using namespace levelobjects;

namespace {

// ---------------------------------------------------------------- scenery

// Light and air: the theme's fog, ambient light and sky, and its sun.
json Environment(const TrackTheme& th) {
    json env = {
        {"name", "Environment"},
        {"components", json::array({json{{"type", "RenderEnvironment"},
                                         {"fog", true},
                                         {"fogMode", "Linear"},
                                         {"fogStartDistance", th.fogStart},
                                         {"fogEndDistance", th.fogEnd},
                                         {"fogColor", Hex(th.fogColor)},
                                         {"ambientSkyColor", Hex(th.ambientSky)},
                                         {"ambientGroundColor", Hex(th.ambientGround)},
                                         {"shadowDistance", 80},
                                         {"sun", "Elements/Sun"},
                                         {"skybox",
                                          {{"name", "Sky " + th.name},
                                           {"shader", "Sky"},
                                           {"colors",
                                            {{"_TopColor", Hex(th.skyTop)},
                                             {"_HorizonColor", Hex(th.skyHorizon)},
                                             {"_BottomColor", Hex(th.skyBottom)}}},
                                           {"floats", {{"_Exponent", th.skyExponent}, {"_SunSize", th.sunSize}}}}}}})}};
    json sun = {{"name", "Sun"},
                {"rotation", Vec(th.sunAngles)},
                {"components", json::array({json{{"type", "Light"},
                                                 {"kind", "Directional"},
                                                 {"color", Hex(th.sunColor)},
                                                 {"intensity", th.sunIntensity},
                                                 {"shadows", "Soft"},
                                                 {"shadowStrength", 0.6}}})}};
    return json::array({env, sun});
}

// The decks, ridden on, and the structure that holds them up.
json TrackAndStructure(const TrackLayout& layout) {
    json track = json::array(), parts = json::array();
    for (const LaidPiece& p : layout.pieces()) {
        for (const DeckSpan& d : p.decks) track.push_back(DeckObject(d));
        for (const TrackBox& b : p.boxes) {
            json o = BoxObject(b.name, b.center, b.rotation, b.size, Tint(b.color), b.collider);
            if (b.collider) o["layer"] = "Ground";
            parts.push_back(o);
        }
    }
    return json::array({{{"name", "Track"}, {"children", track}}, {{"name", "Structure"}, {"children", parts}}});
}

// How far the ground reaches out past the track on every side, metres.
constexpr float kGroundMargin = 900;

// The ground far below the track; nothing rides on it.
json Ground(const TrackLayout& layout, const TrackTheme& th) {
    Vector3 lo = layout.BoundsMin(), hi = layout.BoundsMax();
    Vector3 centre = (lo + hi) * 0.5f;
    json ground =
        BoxObject("Ground", {centre.x, -th.groundDepth - 0.5f, centre.z}, Quaternion::identity(),
                  {hi.x - lo.x + 2 * kGroundMargin, 1, hi.z - lo.z + 2 * kGroundMargin}, Tint(th.ground), false);
    // Shadows fall on it; nothing lies under it to take one.
    ground["components"][1]["shadowCastingMode"] = "Off";
    return ground;
}

// Props on the ground beside the track, big shapes on the horizon and the level's own props.
json Scenery(const LevelDescription& level, const TrackLayout& layout, const TrackTheme& th) {
    const float groundY = -th.groundDepth;
    Vector3 lo = layout.BoundsMin(), hi = layout.BoundsMax();
    Vector3 centre = (lo + hi) * 0.5f;
    Scatter rnd(static_cast<uint32_t>(level.seed * 7919 + level.pieces.size()));
    std::vector<Vector3> line;
    for (float s = 0; s <= layout.Length(); s += 4) line.push_back(layout.PoseAt(s).position);
    auto clear = [&line](const Vector3& p, float r) {
        for (const Vector3& q : line) {
            float dx = p.x - q.x, dz = p.z - q.z;
            if (dx * dx + dz * dz < r * r) return false;
        }
        return true;
    };
    json props = json::array();
    int count = static_cast<int>(layout.Length() / 10 * th.nearDensity);
    for (int i = 0; i < count && !th.nearProps.empty(); ++i) {
        TrackPose at = layout.PoseAt(rnd.Range(0, layout.Length()));
        float side = rnd.Next() < 0.5f ? -1.0f : 1.0f;
        float off = th.nearClearance + 70 * rnd.Next() * rnd.Next();
        Vector3 p = at.position + at.Right() * (side * off) + at.Forward() * rnd.Range(-6, 6);
        if (!clear(p, th.nearClearance - 2)) continue;
        p.y = groundY;
        const std::string& kind = th.nearProps[rnd.Pick(th.nearProps.size())];
        float s = rnd.Range(0.8f, 1.5f);
        props.push_back({{"name", kind + std::to_string(i)},
                         {"template", "career/props/" + kind},
                         {"position", Vec(p)},
                         {"rotation", Vec({0, rnd.Range(0, 360), 0})},
                         {"scale", Round3(s)}});
    }
    int far = 26;
    float radius = std::max(hi.x - lo.x, hi.z - lo.z) * 0.5f + 260;
    for (int i = 0; i < far && !th.farProps.empty(); ++i) {
        float a = 2 * kPi * (i + rnd.Range(-0.3f, 0.3f)) / far;
        float r = radius + rnd.Range(0, 260);
        Vector3 p{centre.x + r * std::cos(a), groundY, centre.z + r * std::sin(a)};
        const std::string& kind = th.farProps[rnd.Pick(th.farProps.size())];
        props.push_back({{"name", kind + std::to_string(i)},
                         {"template", "career/props/" + kind},
                         {"position", Vec(p)},
                         {"rotation", Vec({0, rnd.Range(0, 360), 0})},
                         {"scale", Round3(rnd.Range(0.8f, 1.6f))}});
    }
    for (const TrackMarker& m : level.markers) {
        if (m.kind != MarkerKind::Prop) continue;
        TrackPose at = layout.MarkerPose(m);
        Vector3 p = at.position;
        if (std::fabs(m.x) > 0) p.y = groundY + m.y;
        props.push_back({{"name", m.name + "_L" + std::to_string(m.line)},
                         {"template", "career/props/" + m.name},
                         {"position", Vec(p)},
                         {"rotation", Vec({0, at.yaw + m.yaw, 0})},
                         {"scale", Round3(m.scale)}});
    }
    return {{"name", "Scenery"}, {"children", props}};
}

// ---------------------------------------------------------------- fall-out volumes

json ResetVolume(const std::string& name, const Vector3& centre, const Vector3& size) {
    return {{"name", name},
            {"layer", "Triggers"},
            {"position", Vec(centre)},
            {"components", json::array({json{{"type", "IsGrounded"}},
                                        json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(size)}}})}};
}

// The volumes that catch a bike that falls: tiles under the whole level, 6 m below its lowest
// deck, and one deep volume under all of the ground.
json FallOutVolumes(const TrackLayout& layout, const TrackTheme& th) {
    Vector3 lo = layout.BoundsMin(), hi = layout.BoundsMax();
    Vector3 centre = (lo + hi) * 0.5f;
    json tiles = json::array();
    const float tile = 150, pad = 60;
    float top = layout.MinHeight() - 6, bottom = -th.groundDepth - 20;
    int nx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x + 2 * pad) / tile)));
    int nz = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z + 2 * pad) / tile)));
    float sx = (hi.x - lo.x + 2 * pad) / nx, sz = (hi.z - lo.z + 2 * pad) / nz;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            Vector3 c{lo.x - pad + sx * (i + 0.5f), (top + bottom) * 0.5f, lo.z - pad + sz * (j + 0.5f)};
            tiles.push_back(
                ResetVolume("ResetVolume" + std::to_string(i) + "_" + std::to_string(j), c, {sx, top - bottom, sz}));
        }
    // A bike thrown clear of the tiles (off a loop's side, far out over a gap) falls past the
    // ground, which has no collider; one deep volume under all of it catches it there.
    tiles.push_back(ResetVolume("ResetVolumeBelow", {centre.x, bottom - 60, centre.z},
                                {hi.x - lo.x + 2 * kGroundMargin, 120, hi.z - lo.z + 2 * kGroundMargin}));
    return {{"name", "ResetVolumes"}, {"children", tiles}};
}

// ---------------------------------------------------------------- markers

// Where a marker sits: on the deck (`at`) and where the bike's body rides over it (`ride`), and
// the width of the deck there.
struct MarkerPlace {
    TrackPose at, ride;
    float width = 0;
    std::string suffix;  // the marker's line, for the names of objects that carry it
};

MarkerPlace PlaceOf(const TrackMarker& m, const LevelDescription& level, const TrackLayout& layout) {
    MarkerPlace p;
    p.at = layout.MarkerPose(m);
    p.width = level.width;
    const float d = layout.MarkerDistance(m);
    for (const LaidPiece& piece : layout.pieces())
        if (d >= piece.startDistance && d <= piece.startDistance + piece.length) p.width = piece.width;
    p.ride = p.at;
    p.ride.position = p.ride.position + Vector3::up() * LevelBuilder::kRideHeight;
    p.suffix = std::to_string(m.line);
    return p;
}

json CheckpointGate(int number, const MarkerPlace& p, const TrackTheme& th) {
    const float w = p.width;
    json g = Gate("CP" + std::to_string(number), p.ride, w, th.rail, th.accent, false);
    g["tag"] = "Checkpoint";
    g["layer"] = "Triggers";
    g["components"] = json::array(
        {json{{"type", "enterCheckpoint"}},
         json{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({w + 2, 6, 2})}}});
    return g;
}

json FlipTrigger(size_t number, const TrackMarker& m, const MarkerPlace& p, const TrackTheme& th) {
    const float w = p.width;
    json ring = {
        {"name", "Ring"},
        {"position", Vec({0, 1.2f, 0})},
        {"rotation", Vec({90, 0, 0})},
        {"components", json::array({json{{"type", "MeshFilter"},
                                         {"mesh",
                                          {{"shape", "torus"},
                                           {"radius", Round3(w * 0.5f + 1.2f)},
                                           {"tube", 0.3},
                                           {"segments", 20},
                                           {"sides", 6}}}},
                                    json{{"type", "MeshRenderer"}, {"materials", json::array({Glow(th.accent2)})}}})}};
    float turn = 360.0f * m.count * (m.backwards ? -1.0f : 1.0f);
    json flip = {{"type", "FlipTrig"},
                 {"speedOfFlips", m.time},
                 {"flipsCounts", m.count},
                 {"isV3", m.backwards},
                 {"flipDim", Vec({turn, 0, 0})}};
    return {{"name", "Flip_" + std::to_string(number)},
            {"layer", "Triggers"},
            {"position", Vec(p.ride.position)},
            {"rotation", Euler(p.ride.Heading())},
            {"components",
             json::array({flip, json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec({w, 3, 1.5f})}}})},
            {"children", json::array({ring})}};
}

json StuntZone(size_t number, const TrackMarker& m, const MarkerPlace& p, const TrackTheme& th) {
    const float w = p.width;
    json flagL =
        BoxObject("FlagL", {-w * 0.5f - 0.8f, 2, 0}, Quaternion::identity(), {0.3f, 5, 0.3f}, Glow(th.accent), false);
    json flagR =
        BoxObject("FlagR", {w * 0.5f + 0.8f, 2, 0}, Quaternion::identity(), {0.3f, 5, 0.3f}, Glow(th.accent), false);
    return {{"name", "Stunt_" + std::to_string(number)},
            {"layer", "Triggers"},
            {"position", Vec(p.ride.position)},
            {"rotation", Euler(p.ride.Heading())},
            {"components", json::array({json{{"type", "StuntTriggerController"},
                                             {"DelayTimer", m.time},
                                             {"stuntsTriggerHolder", "Elements/StuntZones"}},
                                        json{{"type", "BoxCollider"},
                                             {"isTrigger", true},
                                             {"center", Vec({0, 1, m.length * 0.5f})},
                                             {"size", Vec({w + 2, 6, m.length})}}})},
            {"children", json::array({flagL, flagR})}};
}

json PowerUpStar(int number, const MarkerPlace& p, const TrackTheme& th) {
    json shape = {
        {"name", "Shape"},
        {"components",
         json::array({json{{"type", "MeshFilter"}, {"mesh", StarMesh(th.accent)}},
                      json{{"type", "MeshRenderer"}, {"materials", json::array({Glow(Color{1, 0.85f, 0.2f, 1})})}}})}};
    return {{"name", "PowerUp_" + std::to_string(number)},
            {"tag", "CollectableStar"},
            {"layer", "Triggers"},
            {"position", Vec(p.at.position)},
            {"rotation", Euler(p.at.Heading())},
            {"components", json::array({json{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.4}},
                                        json{{"type", "ParticleSystem"},
                                             {"additive", true},
                                             {"main",
                                              {{"startLifetime", 0.8},
                                               {"startSpeed", 1.2},
                                               {"startSize", 0.35},
                                               {"startColor", "#FFE066"},
                                               {"maxParticles", 40}}},
                                             {"emission", {{"rateOverTime", 18}}},
                                             {"shape", {{"shapeType", "Sphere"}, {"radius", 0.8}}}}})},
            {"children", json::array({shape})}};
}

// A pyramid of loose crates across the deck.
json CratePile(const TrackMarker& m, const MarkerPlace& p) {
    json crates = json::array();
    const float s = 0.9f;
    int placed = 0;
    for (int row = 0; placed < m.count; ++row) {
        int inRow = std::max(1, 4 - row);
        for (int i = 0; i < inRow && placed < m.count; ++i, ++placed) {
            Vector3 local{(i - (inRow - 1) * 0.5f) * (s + 0.05f), s * 0.5f + row * s, 0};
            json c = BoxObject("Crate" + std::to_string(placed), local, Quaternion::identity(), {s, s, s},
                               Tint(Color{0.78f, 0.55f, 0.3f, 1}), true);
            c["layer"] = "Props";
            c["components"].push_back({{"type", "Rigidbody"}, {"mass", 12}});
            crates.push_back(c);
        }
    }
    return {{"name", "Crates_L" + p.suffix},
            {"position", Vec(p.at.position)},
            {"rotation", Euler(p.at.Heading())},
            {"children", crates}};
}

// The finish gate with its outro. On a glider's landing pad its trigger covers the air over the
// pad's start: a glider comes in high or low.
json FinishGate(const TrackMarker& m, const MarkerPlace& p, const TrackLayout& layout, const TrackTheme& th) {
    const float w = p.width;
    const float d = layout.MarkerDistance(m);
    json finish = Gate("Finish", p.ride, w, th.rail, th.accent, true);
    finish["tag"] = "Finish";
    finish["layer"] = "Triggers";
    finish["components"] = json::array(
        {json{{"type", "FinalDestination"},
              {"FinishOutroCinematicsObject", "Elements/Finish/Outro"},
              {"runOut", Round3(layout.DeckAfter(d))}},
         json{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({w + 2, 6, 2})}}});
    finish["children"].push_back(Outro(layout, p.ride, d));
    for (const LaidPiece& piece : layout.pieces())
        if (d >= piece.startDistance - 1e-3f && d <= piece.startDistance + piece.length + 1e-3f) {
            if (piece.kind == PieceKind::Landing)
                finish["components"][1] = json{{"type", "BoxCollider"},
                                               {"isTrigger", true},
                                               {"center", Vec({0, 20, 0})},
                                               {"size", Vec({w + 2, 44, 4})}};
            break;
        }
    return finish;
}

// A press on a gantry over one half of the deck: the block rises and falls between the deck and
// twice its amplitude above it; the other half stays open. Adds the gantry, then the press.
void Press(const TrackMarker& m, const MarkerPlace& p, const TrackTheme& th, json& obstacles) {
    const TrackPose& at = p.at;
    const float w = p.width;
    const float side = m.name == "left" ? -1.0f : 1.0f;
    const float blockW = w * 0.5f - 0.5f;
    const float top = m.height + 2 * m.amplitude + 0.8f;  // gantry beam height
    const Quaternion id = Quaternion::identity();
    const Color steel{0.18f, 0.19f, 0.22f, 1};
    const Color black{0.08f, 0.08f, 0.09f, 1};
    json block = json::array();
    block.push_back(
        BoxObject("Face", {0, 0, 0}, id, {blockW, m.height, m.length}, Tint(Color{0.96f, 0.74f, 0.12f, 1}), false));
    for (int k = 0; k < 3; ++k)
        block.push_back(BoxObject("Stripe" + std::to_string(k), {(k - 1) * blockW * 0.3f, 0, 0},
                                  Quaternion::Euler(0, 0, 35), {0.28f, m.height * 0.9f, m.length + 0.04f}, Tint(black),
                                  false));
    block.push_back(BoxObject("Rod", {0, m.height * 0.5f + m.amplitude + 0.4f, 0}, id,
                              {0.35f, 2 * m.amplitude + 0.8f, 0.35f}, Tint(steel), false));
    Vector3 rest = at.position + at.Right() * (side * w * 0.25f) + at.Up() * (m.height * 0.5f + m.amplitude);
    json press = {
        {"name", "Press"},
        {"layer", "Props"},
        {"position", Vec(rest)},
        {"rotation", Euler(at.Heading())},
        {"components", json::array({json{{"type", "BoxCollider"}, {"size", Vec({blockW, m.height, m.length})}},
                                    json{{"type", "Rigidbody"}, {"isKinematic", true}, {"mass", 800}},
                                    json{{"type", "Floating"},
                                         {"degreesPerSecond", 0},
                                         {"amplitude", m.amplitude},
                                         {"frequency", m.frequency}}})},
        {"children", block}};
    float h = w * 0.5f + 0.6f;
    json gantry = json::array({BoxObject("PostL", {-h, top * 0.5f, 0}, id, {0.6f, top, 0.6f}, Tint(steel), true),
                               BoxObject("PostR", {h, top * 0.5f, 0}, id, {0.6f, top, 0.6f}, Tint(steel), true),
                               BoxObject("Beam", {0, top, 0}, id, {2 * h + 0.6f, 0.6f, 0.8f}, Tint(th.rail), false)});
    obstacles.push_back({{"name", "Mover_L" + p.suffix},
                         {"position", Vec(at.position)},
                         {"rotation", Euler(at.Heading())},
                         {"children", gantry}});
    obstacles.push_back(press);
}

// On a launch deck: riding into it turns the bike into the glider. Chevrons on the deck lead in.
json GliderLaunch(const MarkerPlace& p, const TrackTheme& th) {
    json arrows = json::array();
    for (int i = 0; i < 3; ++i)
        arrows.push_back(BoxObject("Chevron" + std::to_string(i),
                                   {0, 0.05f - LevelBuilder::kRideHeight, -4.0f - 3.0f * i},
                                   Quaternion::Euler(0, 45, 0), {1.6f, 0.06f, 1.6f}, Glow(th.accent2), false));
    return {{"name", "GliderLaunch_L" + p.suffix},
            {"layer", "Triggers"},
            {"position", Vec(p.ride.position)},
            {"rotation", Euler(p.ride.Heading())},
            {"components", json::array({json{{"type", "GliderTrigger"}}, json{{"type", "BoxCollider"},
                                                                              {"isTrigger", true},
                                                                              {"center", Vec({0, 1, 0})},
                                                                              {"size", Vec({p.width + 2, 6, 3})}}})},
            {"children", arrows}};
}

// Ring `number` of the glider course: its idle look, the look once flown through, and a chime.
json GliderRingObject(int number, const TrackMarker& m, const MarkerPlace& p, const TrackTheme& th) {
    const std::string base = "Elements/GliderCourse/Ring_" + std::to_string(number);
    auto torus = [&](const std::string& nm, const Color& c, bool active) {
        json o = {{"name", nm},
                  {"rotation", Vec({90, 0, 0})},
                  {"components", json::array({json{{"type", "MeshFilter"},
                                                   {"mesh",
                                                    {{"shape", "torus"},
                                                     {"radius", Round3(m.length)},
                                                     {"tube", 0.45},
                                                     {"segments", 28},
                                                     {"sides", 8}}}},
                                              json{{"type", "MeshRenderer"}, {"materials", json::array({Glow(c)})}}})}};
        if (!active) o["active"] = false;
        return o;
    };
    json chime = {{"name", "Chime"},
                  {"active", false},
                  {"components", json::array({json{{"type", "AudioSource"},
                                                   {"clip", {{"synth", "jingle"}, {"kind", "checkpoint"}}},
                                                   {"playOnAwake", true},
                                                   {"spatialBlend", 0}}})}};
    return {{"name", "Ring_" + std::to_string(number)},
            {"layer", "Triggers"},
            {"position", Vec(p.at.position)},
            {"rotation", Euler(p.at.Heading())},
            {"components", json::array({json{{"type", "GliderRing"},
                                             {"order", number},
                                             {"idleLook", base + "/Idle"},
                                             {"passedLook", base + "/Passed"},
                                             {"chime", base + "/Chime"}},
                                        json{{"type", "BoxCollider"},
                                             {"isTrigger", true},
                                             {"size", Vec({m.length * 1.7f, m.length * 1.7f, 3})}}})},
            {"children",
             json::array({torus("Idle", th.accent, true), torus("Passed", Color{0.2f, 0.9f, 0.4f, 1}, false), chime})}};
}

// Every kicker that ends at a gap gets a marker on its lip and a sign beside it: the gap to fly,
// how far the far side lies below, and how long the landing after it runs.
json JumpMarkers(const LevelDescription& level, const TrackLayout& layout, const TrackTheme& th) {
    json jumps = json::array();
    const std::vector<LaidPiece>& laid = layout.pieces();
    for (size_t i = 1; i + 1 < laid.size(); ++i) {
        const LaidPiece& gap = laid[i];
        if (gap.kind != PieceKind::Gap || laid[i - 1].kind != PieceKind::Kicker) continue;
        const LaidPiece& kicker = laid[i - 1];
        const LaidPiece& far = laid[i + 1];
        // A flip trigger on the kicker spins the bike through the flight with its controller
        // off: it flies on gravity alone.
        bool flipped = false;
        for (const TrackMarker& m : level.markers) {
            float at = layout.MarkerDistance(m);
            if (m.kind == MarkerKind::Flip && at >= kicker.startDistance - 1 && at <= gap.startDistance + 1)
                flipped = true;
        }
        Vector3 span = far.start.position - gap.start.position;
        // The sign stands on the right kerb where the kicker starts, in the lip's frame.
        Vector3 back = kicker.start.position - gap.start.position;
        TrackPose lip = gap.start;
        Vector3 foot{Vector3::Dot(back, lip.Right()), back.y,
                     Vector3::Dot(back, Vector3{lip.Forward().x, 0, lip.Forward().z}.Normalized())};
        foot.x += kicker.width * 0.5f - 0.2f;
        const Quaternion id = Quaternion::identity();
        json sign = json::array(
            {BoxObject("Post", foot + Vector3{0, 1.1f, 0}, id, {0.16f, 2.2f, 0.16f}, Tint(th.rail), false),
             BoxObject("Board", foot + Vector3{0, 2.5f, 0}, id, {1.3f, 0.8f, 0.1f}, Glow(th.accent2), false),
             BoxObject("Arrow", foot + Vector3{0, 2.5f, -0.07f}, Quaternion::Euler(0, 0, 45), {0.4f, 0.4f, 0.06f},
                       Tint(Color{0.08f, 0.08f, 0.09f, 1}), false)});
        jumps.push_back({{"name", "Jump_L" + std::to_string(gap.line)},
                         {"position", Vec(gap.start.position)},
                         {"rotation", Euler(gap.start.Heading())},
                         {"components", json::array({json{{"type", "JumpMarker"},
                                                          {"gap", Round3(std::sqrt(span.x * span.x + span.z * span.z))},
                                                          {"drop", Round3(-span.y)},
                                                          {"lipAngle", Round3(kicker.end.pitch)},
                                                          {"landing", Round3(far.length)},
                                                          {"flip", flipped}}})},
                         {"children", sign}});
    }
    return {{"name", "Jumps"}, {"children", jumps}};
}

// The objects the level's markers make, grouped as the level's elements hold them (jump signs,
// checkpoints, flip triggers, stunt zones, stars, obstacles, the glider's launch and course,
// the finish), and the start pose.
struct MarkerObjects {
    json groups = json::array();
    TrackPose start;
};

MarkerObjects Markers(const LevelDescription& level, const TrackLayout& layout, const TrackTheme& th) {
    json checkpoints = json::array(), flips = json::array(), stunts = json::array(), stars = json::array(),
         obstacles = json::array(), rings = json::array(), launches = json::array();
    json finish;
    MarkerObjects out;
    out.start = layout.PoseAt(0);
    for (const TrackMarker& m : level.markers) {
        const MarkerPlace p = PlaceOf(m, level, layout);
        switch (m.kind) {
            case MarkerKind::Start:
                out.start = p.at;
                break;
            case MarkerKind::Checkpoint:
                checkpoints.push_back(CheckpointGate(static_cast<int>(checkpoints.size()) + 1, p, th));
                break;
            case MarkerKind::Flip:
                flips.push_back(FlipTrigger(flips.size() + 1, m, p, th));
                break;
            case MarkerKind::Stunt:
                stunts.push_back(StuntZone(stunts.size() + 1, m, p, th));
                break;
            case MarkerKind::Star:
                stars.push_back(PowerUpStar(static_cast<int>(stars.size()) + 1, p, th));
                break;
            case MarkerKind::Crates:
                obstacles.push_back(CratePile(m, p));
                break;
            case MarkerKind::Finish:
                finish = FinishGate(m, p, layout, th);
                break;
            case MarkerKind::Mover:
                Press(m, p, th, obstacles);
                break;
            case MarkerKind::Glider:
                launches.push_back(GliderLaunch(p, th));
                break;
            case MarkerKind::Ring:
                rings.push_back(GliderRingObject(static_cast<int>(rings.size()) + 1, m, p, th));
                break;
            case MarkerKind::Prop:  // scenery
                break;
        }
    }
    json& g = out.groups;
    g.push_back(JumpMarkers(level, layout, th));
    g.push_back({{"name", "Checkpoints"},
                 {"components", json::array({json{{"type", "Checkpoints"}, {"counter", 0}}})},
                 {"children", checkpoints}});
    g.push_back({{"name", "FlipTriggers"}, {"children", flips}});
    g.push_back({{"name", "StuntZones"},
                 {"components", json::array({json{{"type", "StuntsTriggerHolder"}}})},
                 {"children", stunts}});
    g.push_back({{"name", "PowerUps"}, {"children", stars}});
    g.push_back({{"name", "Obstacles"}, {"children", obstacles}});
    if (!rings.empty() || !launches.empty()) {
        g.push_back({{"name", "GliderLaunches"}, {"children", launches}});
        g.push_back({{"name", "GliderCourse"}, {"children", rings}});
    }
    g.push_back(finish);
    return out;
}

}  // namespace

json LevelBuilder::BuildTrack(const LevelDescription& level) { return Assemble(level, "", true); }

json LevelBuilder::Build(const LevelDescription& level, const std::string& trackTemplate) {
    return Assemble(level, trackTemplate, false);
}

json LevelBuilder::Assemble(const LevelDescription& level, const std::string& trackTemplate, bool trackOnly) {
    const TrackTheme* themePtr = nullptr;
    try {
        themePtr = &TrackTheme::Get(level.theme);
    } catch (const LoadError& e) {
        throw LoadError(level.file + ": " + e.what());
    }
    const TrackTheme& th = *themePtr;
    TrackLayout layout(level, th);
    Validate(level, layout);

    // The heavy part (decks, structure, ground, scenery) is made only where it is wanted: inline,
    // or as the track template.
    json heavy = json::array();
    if (trackOnly || trackTemplate.empty()) {
        heavy = TrackAndStructure(layout);
        heavy.push_back(Ground(layout, th));
        heavy.push_back(Scenery(level, layout, th));
    }
    if (trackOnly) return {{"name", "Track"}, {"comment", "Built from " + level.file}, {"children", heavy}};

    json elements = Environment(th);
    elements.push_back(FallOutVolumes(layout, th));
    MarkerObjects markers = Markers(level, layout, th);
    for (json& g : markers.groups) elements.push_back(std::move(g));

    TrackPose spawn = markers.start;
    spawn.position = spawn.position + Vector3::up() * kRideHeight;
    json levelComponent = {{"type", "Level"},
                           {"instantiationPoint", "StartPoint"},
                           {"levelElements", "Elements"},
                           {"Star3Time", level.star3Time},
                           {"Star2Time", level.star2Time},
                           {"Star1Time", level.star1Time}};
    json elementsObject = {{"name", "Elements"}, {"active", false}, {"children", elements}};
    if (trackTemplate.empty()) {
        for (json& h : heavy) elementsObject["children"].push_back(std::move(h));
    } else {
        elementsObject["components"] = json::array({json{{"type", "TrackScenery"}, {"track", trackTemplate}}});
    }
    json children = json::array({{{"name", "StartPoint"},
                                  {"position", Vec(spawn.position)},
                                  {"rotation", Euler(spawn.Heading())},
                                  {"components", json::array({json{{"type", "InstantiationPoint"}}})}},
                                 elementsObject});
    if (level.HasIntro()) {
        levelComponent["HasIntroCutScene"] = true;
        levelComponent["IntroCutSceneElements"] = "IntroCutScene";
        children.push_back(Intro(layout, spawn));
    }
    return {{"name", level.name.empty() ? "Level" : level.name},
            {"comment", "Built from " + level.file},
            {"components", json::array({levelComponent})},
            {"children", children}};
}

}  // namespace nr
