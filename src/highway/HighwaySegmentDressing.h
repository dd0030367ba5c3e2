#pragma once
#include "highway/InfinteModeTracksType.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// Builds one stretch of the endless four-lane highway under its object: the deck with its lane
// markings, the barriers and verges of its scenery theme, the roadside props and, for a
// transition piece, the tunnel that leads from `theme` into `nextTheme`. The road runs from the
// object's origin along local −X for `length` metres (the next segment attaches at −length);
// lanes lie across local Z (lane centres at z = ±2 and ±6, barriers at z = ±10). Meshes
// are built once per theme and look, then shared by every segment that uses them.
class HighwaySegmentDressing : public Component {
    NR_COMPONENT(HighwaySegmentDressing, Component);

public:
    static constexpr float kLaneWidth = 4.0f;      // m
    static constexpr float kRoadHalfWidth = 8.0f;  // m, edge lines
    static constexpr float kBarrierZ = 10.0f;      // m, barrier faces at ±(this − 0.3)

    InfinteModeTracksType theme = InfinteModeTracksType::Desert;
    // The theme a transition piece leads into; −1 for an ordinary segment.
    int nextTheme = -1;
    float length = 150.0f;  // m
    // Which of the theme's looks this segment gets; −1 takes the next in turn.
    int variant = -1;

    // The theme at a distance `along` metres into this segment (a transition switches at the
    // middle of its tunnel).
    InfinteModeTracksType ThemeAt(float along) const;

    void Awake() override;
};

}  // namespace nr
