#pragma once
#include <string>

namespace nr {

// The kinds of track piece a level chains together.
enum class PieceKind {
    Straight,    // a deck that keeps its grade
    Curve,       // a level turn, banked or flat
    Ramp,        // an S-shaped climb or descent that starts and ends level
    Kicker,      // a take-off that ends pointing up, before a gap
    Gap,         // nothing to ride: the bike flies it
    Tabletop,    // take-off face, flat top and landing in one mound
    Loop,        // a full vertical loop
    Halfpipe,    // a level deck between curved walls
    Beam,        // a narrow deck
    Bridge,      // a railed deck on towers with nothing under its span
    Steps,       // a flight of flat steps
    Tunnel,      // a walled, roofed deck
    Containers,  // a deck on stacked shipping containers
    Launch,      // a deck on a tall tower or cliff ending at a lip over a deep drop
    Flight,      // open air the glider flies, from a launch lip down to a landing zone
    Landing,     // a wide pad where a glider flight ends
};

const char* PieceKindName(PieceKind kind);

// One piece of the chain as written in the level file. Lengths in metres, angles in degrees;
// zero means "the default for this piece" where a default exists.
struct TrackPiece {
    PieceKind kind = PieceKind::Straight;
    int line = 0;
    float length = 0;  // along the ground (loop: unused)
    float angle = 0;   // curve: signed turn (positive right); kicker: lip angle
    float radius = 0;  // curve and loop radius
    float rise = 0;    // ramp, steps: height gained (negative descends)
    float bank = 0;    // curve: bank angle at the middle of the turn
    float width = 0;   // deck width; 0 takes the level's width
    float height = 0;  // tabletop height, halfpipe wall height, step height
    float drop = 0;    // gap: how much lower the far side is; launch: depth of the drop
    float shift = 0;   // loop: sideways offset of the exit
    int count = 0;     // steps: number of steps; containers: stack height
};

}  // namespace nr
