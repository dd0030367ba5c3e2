#include "career/track/LevelObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nr::levelobjects {

using nlohmann::json;

float Round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }
json Vec(const Vector3& v) { return json::array({Round3(v.x), Round3(v.y), Round3(v.z)}); }
json Vec2(const Vector2& v) { return json::array({Round3(v.x), Round3(v.y)}); }

std::string Hex(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::round(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char s[8];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    return s;
}

json Euler(const Quaternion& q) { return Vec(q.eulerAngles()); }

json Tint(const Color& c) { return json{{"name", "Tint"}, {"color", Hex(c)}}; }
json Glow(const Color& c) { return json{{"name", "Glow"}, {"color", Hex(c)}, {"emission", Hex(c * 0.6f)}}; }

json BoxObject(const std::string& name, const Vector3& center, const Quaternion& rot, const Vector3& size,
               const json& material, bool collider) {
    json comps = json::array({json{{"type", "MeshFilter"}, {"mesh", "cube"}},
                              json{{"type", "MeshRenderer"}, {"materials", json::array({material})}}});
    if (collider) comps.push_back(json{{"type", "BoxCollider"}});
    return json{{"name", name},
                {"position", Vec(center)},
                {"rotation", Euler(rot)},
                {"scale", Vec(size)},
                {"components", comps}};
}

json DeckObject(const DeckSpan& d) {
    json profile = json::array(), colors = json::array(), path = json::array(), ups = json::array();
    for (const Vector2& p : d.profile.points) profile.push_back(Vec2(p));
    for (const Color& c : d.profile.colors) colors.push_back(Hex(c));
    for (const PathFrame& f : d.path) {
        path.push_back(Vec(f.position));
        ups.push_back(Vec(f.up));
    }
    json mesh = {{"shape", "sweep"},           {"profile", profile}, {"colors", colors},
                 {"closed", d.profile.closed}, {"path", path},       {"ups", ups}};
    json comps = json::array({json{{"type", "MeshFilter"}, {"mesh", mesh}},
                              json{{"type", "MeshRenderer"}, {"materials", json::array({json{{"name", "Track"}}})}}});
    json o = {{"name", d.name}, {"tag", "Asphalt"}, {"layer", "Ground"}, {"components", comps}};
    if (d.collider) {
        // The deck is ridden on boxes, one per stretch of the path, their tops on the riding
        // surface: the wheels' ray casts meet a solid under them even after a hard landing
        // pushes the suspension through its travel, where a thin triangle surface lets a ray
        // that starts below it fall through.
        json boxes = json::array();
        float width = 0, depth = 0;
        for (const Vector2& q : d.profile.points) {
            width = std::max(width, 2 * std::fabs(q.x));
            depth = std::max(depth, -q.y);
        }
        for (size_t k = 0; k + 1 < d.path.size(); ++k) {
            const PathFrame& a = d.path[k];
            const PathFrame& b = d.path[k + 1];
            Vector3 along = b.position - a.position;
            float len = along.Magnitude();
            if (len < 1e-3f) continue;
            Vector3 up = (a.up + b.up).Normalized();
            Quaternion rot = Quaternion::LookRotation(along / len, up);
            Vector3 mid = (a.position + b.position) * 0.5f - up * (depth * 0.5f);
            boxes.push_back({{"name", "Box" + std::to_string(k)},
                             {"tag", "Asphalt"},
                             {"layer", "Ground"},
                             {"position", Vec(mid)},
                             {"rotation", Euler(rot)},
                             {"components", json::array({json{{"type", "BoxCollider"},
                                                              {"size", Vec({width, depth, len + 0.08f})}}})}});
        }
        o["children"] = boxes;
    }
    return o;
}

// A five-pointed star, standing up and facing along the track.
json StarMesh(const Color& c) {
    json profile = json::array();
    for (int i = 0; i < 10; ++i) {
        float a = kPi * 0.5f + i * kPi / 5;
        float r = i % 2 == 0 ? 0.9f : 0.4f;
        profile.push_back(json::array({Round3(r * std::cos(a)), Round3(r * std::sin(a))}));
    }
    return {{"shape", "sweep"},
            {"profile", profile},
            {"colors", json::array({Hex(c)})},
            {"path", json::array({json::array({0, 0, -0.18}), json::array({0, 0, 0.18})})}};
}

json Gate(const std::string& name, const TrackPose& pose, float width, const Color& post, const Color& banner,
          bool checkered) {
    json children = json::array();
    float h = width * 0.5f + 0.6f;
    Quaternion id = Quaternion::identity();
    children.push_back(BoxObject("PostL", {-h, 1.5f, 0}, id, {0.7f, 5.0f, 0.7f}, Tint(post), true));
    children.push_back(BoxObject("PostR", {h, 1.5f, 0}, id, {0.7f, 5.0f, 0.7f}, Tint(post), true));
    if (checkered) {
        int n = 8;
        float cell = (2 * h) / n;
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < n; ++i)
                children.push_back(
                    BoxObject("Check" + std::to_string(row) + "_" + std::to_string(i),
                              {-h + cell * (i + 0.5f), 3.5f + row * cell * 0.8f, 0}, id, {cell, cell * 0.8f, 0.4f},
                              Tint((i + row) % 2 == 0 ? Color::white() : Color{0.1f, 0.1f, 0.12f, 1}), false));
    } else {
        children.push_back(BoxObject("Banner", {0, 3.7f, 0}, id, {2 * h + 0.7f, 1.0f, 0.4f}, Glow(banner), false));
    }
    return json{
        {"name", name}, {"position", Vec(pose.position)}, {"rotation", Euler(pose.Heading())}, {"children", children}};
}

// A camera that flies a path and then calls an operation: the intro's fly-over and the
// finish's orbit are both made of one. The path's points are places in the parent's space.
json CameraFlight(const std::string& name, const std::vector<Vector3>& path, float seconds, const json& onComplete) {
    json points = json::array();
    for (const Vector3& p : path) points.push_back(Vec(p));
    return {{"name", name},
            {"position", Vec(path.front())},
            {"components", json::array({json{{"type", "Camera"}, {"depth", 5}, {"fieldOfView", 55}},
                                        json{{"type", "TweenPath"},
                                             {"waypoints", points},
                                             {"relative", false},
                                             {"local", true},
                                             {"pathType", "CatmullRom"},
                                             {"orientToPath", true},
                                             {"duration", seconds},
                                             {"ease", "InOutSine"},
                                             {"onComplete", json::array({onComplete})}}})}};
}

// The outro: a swing past the finish gate, low along the track and up over it. It is a child
// of the gate, so its path is laid out from the gate's pose.
json Outro(const TrackLayout& layout, const TrackPose& gate, float at) {
    std::vector<Vector3> path;
    const Quaternion toGate = Quaternion::Inverse(gate.Heading());
    for (int i = 0; i <= 4; ++i) {
        TrackPose p = layout.PoseAt(at - 30 + 15 * i);
        float side = 10 - 3 * i;
        Vector3 place = p.position + p.Right() * side + Vector3::up() * (3.0f + 2.5f * i);
        path.push_back(toGate * (place - gate.position));
    }
    json done = {
        {"target", "Elements/Finish"}, {"component", "FinalDestination"}, {"method", "EndTheFinishCinematics"}};
    json o = CameraFlight("Camera", path, 2.5f, done);
    return {{"name", "Outro"}, {"active", false}, {"children", json::array({o})}};
}

// The intro: a fly-over from the far end of the track back to the start, high, then down
// behind the start point, where the chase camera takes over.
json Intro(const TrackLayout& layout, const TrackPose& start) {
    std::vector<Vector3> path;
    const int n = 6;
    float length = layout.Length();
    for (int i = 0; i <= n; ++i) {
        float d = length * (0.75f - 0.75f * i / n);
        TrackPose p = layout.PoseAt(d);
        float h = 28 - 18.0f * i / n;
        path.push_back(p.position + p.Right() * (18.0f - 14.0f * i / n) + Vector3::up() * h);
    }
    path.push_back(start.position - start.Forward() * 7 + Vector3::up() * 3);
    json done = {{"target", "IntroCutScene"}, {"component", "InitiateGameplay"}, {"method", "StartTheGamePlay"}};
    json cam = CameraFlight("FlyOver", path, 6.0f, done);
    return {{"name", "IntroCutScene"},
            {"active", false},
            {"components", json::array({json{{"type", "InitiateGameplay"}}})},
            {"children", json::array({cam})}};
}

}  // namespace nr::levelobjects
