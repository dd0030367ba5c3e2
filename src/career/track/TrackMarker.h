#pragma once
#include <string>

namespace nr {

// What a level places on its track besides the pieces.
enum class MarkerKind {
    Start,       // the bike's start point
    Checkpoint,  // a gate in the respawn chain
    Flip,        // a trigger that spins the bike through scripted flips
    Stunt,       // a slow-motion stunt zone
    Star,        // a power-up star
    Finish,      // the finish gate
    Crates,      // a pile of loose crates to smash through
    Prop,        // one scenery prop from the theme's set, placed by hand
    Mover,       // a press that rises and falls over one half of the deck
    Glider,      // where the bike turns into the glider (on a launch deck)
    Ring,        // a ring of the glider course, in the air over a flight
};

const char* MarkerKindName(MarkerKind kind);

// A marker sits where the pieces written before it end, moved `ahead` metres along the track,
// `x` metres to the right and `y` metres up.
struct TrackMarker {
    MarkerKind kind = MarkerKind::Checkpoint;
    int line = 0;
    int afterPiece = 0;  // number of pieces written before the marker
    float ahead = 0;
    float x = 0;
    float y = 0;
    int count = 1;           // flip: full turns; crates: how many
    float time = 0;          // flip: seconds for all turns; stunt: delay after leaving the zone
    float length = 0;        // stunt: zone length; mover: block length; ring: radius
    float yaw = 0;           // prop: extra heading
    float scale = 1;         // prop: size
    float height = 0;        // mover: block height
    float amplitude = 0;     // mover: half its rise and fall
    float frequency = 0;     // mover: half-waves per second
    bool backwards = false;  // flip: a back flip
    std::string name;        // prop: its name; finish: the outro style; mover: "left" or "right"
};

}  // namespace nr
