#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "career/track/TrackLayout.h"
#include "platform/math/Color.h"

namespace nr::levelobjects {

// The pieces a career level's object tree is made of, as scene data: numbers rounded to the
// millimetre, tints, boxes, the decks, the star and gate meshes, and the intro's and outro's
// camera flights.

constexpr float kPi = 3.14159265358979f;

float Round3(float v);
nlohmann::json Vec(const Vector3& v);
nlohmann::json Vec2(const Vector2& v);
std::string Hex(const Color& c);
nlohmann::json Euler(const Quaternion& q);
nlohmann::json Tint(const Color& c);
nlohmann::json Glow(const Color& c);

// A small deterministic random stream, so a level's scenery is the same on every load.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>((s_ >> 8) & 0xFFFFFF) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    int Pick(size_t n) { return std::min(static_cast<int>(Next() * n), static_cast<int>(n) - 1); }

private:
    uint32_t s_;
};

nlohmann::json BoxObject(const std::string& name, const Vector3& center, const Quaternion& rot, const Vector3& size,
                         const nlohmann::json& material, bool collider);
nlohmann::json DeckObject(const DeckSpan& d);
// A five-pointed star, standing up and facing along the track.
nlohmann::json StarMesh(const Color& c);
nlohmann::json Gate(const std::string& name, const TrackPose& pose, float width, const Color& post, const Color& banner,
                    bool checkered);
// A camera that flies a path and then calls an operation; the path's points are places in the
// parent's space.
nlohmann::json CameraFlight(const std::string& name, const std::vector<Vector3>& path, float seconds,
                            const nlohmann::json& onComplete);
// The outro: a swing past the finish gate, laid out from the gate's pose (it is the gate's child).
nlohmann::json Outro(const TrackLayout& layout, const TrackPose& gate, float at);
// The intro: a fly-over from the far end of the track back to behind the start point.
nlohmann::json Intro(const TrackLayout& layout, const TrackPose& start);

}  // namespace nr::levelobjects
