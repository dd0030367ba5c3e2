#pragma once
#include <string>
#include <vector>

#include "career/track/LevelDescription.h"
#include "career/track/TrackPose.h"
#include "career/track/TrackTheme.h"
#include "platform/render/MeshBuilder.h"

namespace nr {

// A stretch of deck: a profile swept along a path in level coordinates; it is drawn and, when
// `collider` is set, ridden (its mesh is the collider).
struct DeckSpan {
    std::string name;
    SweepProfile profile;
    std::vector<PathFrame> path;
    bool collider = true;
};

// A solid block in level coordinates: supports, rails, walls, steps, containers.
struct TrackBox {
    std::string name;
    Vector3 center;
    Quaternion rotation;
    Vector3 size;
    Color color;
    bool collider = true;
};

// One piece laid out: where it starts and ends and what it is made of.
struct LaidPiece {
    PieceKind kind = PieceKind::Straight;
    int line = 0;
    TrackPose start, end;
    float startDistance = 0;  // metres along the centre line from the track's beginning
    float length = 0;         // metres along the centre line
    float width = 0;
    bool rideable = true;  // false for gaps (and the loop: no respawn point there)
    std::vector<DeckSpan> decks;
    std::vector<TrackBox> boxes;
};

// Lays out a level's chain of pieces from the origin heading +Z: each piece starts where the
// one before it ends. Throws LoadError (file:line) for a piece that cannot follow the one before.
class TrackLayout {
public:
    TrackLayout(const LevelDescription& level, const TrackTheme& theme);

    const std::vector<LaidPiece>& pieces() const { return pieces_; }
    float Length() const { return length_; }
    // The centre line at a distance from the beginning (clamped to the track).
    TrackPose PoseAt(float distance) const;
    // Whether a distance lies on a piece a bike can stand on (not a gap, not in a loop).
    bool Rideable(float distance) const;
    // How far solid deck runs on from a distance: to the first gap or loop, or the track's end.
    float DeckAfter(float distance) const;
    // Where a marker sits along the track, and its pose with its offsets applied.
    float MarkerDistance(const TrackMarker& marker) const;
    TrackPose MarkerPose(const TrackMarker& marker) const;
    // Lowest and highest riding surface, metres.
    float MinHeight() const { return minY_; }
    float MaxHeight() const { return maxY_; }
    Vector3 BoundsMin() const { return boundsMin_; }
    Vector3 BoundsMax() const { return boundsMax_; }

    static constexpr float kDeckThickness = 1.2f;

private:
    struct Sample {
        float distance;
        TrackPose pose;
        int piece;
    };
    void Lay(const TrackPiece& piece, const TrackPose& start);
    const LevelDescription& level_;
    const TrackTheme& theme_;
    std::vector<LaidPiece> pieces_;
    std::vector<Sample> samples_;
    float length_ = 0;
    float minY_ = 0, maxY_ = 0;
    Vector3 boundsMin_, boundsMax_;
};

}  // namespace nr
