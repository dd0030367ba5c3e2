#pragma once
#include <string>
#include <vector>

#include "career/track/TrackMarker.h"
#include "career/track/TrackPiece.h"

namespace nr {

// A career level as its file describes it: the chain of pieces, what sits on them, its look and
// its star times. LevelFileParser reads it; TrackLayout and LevelBuilder turn it into objects.
struct LevelDescription {
    std::string file;  // where it was read from, for messages
    std::string name;
    std::string theme;
    float star3Time = 0;  // seconds: a finish within this time earns three stars
    float star2Time = 0;
    float star1Time = 0;
    std::string intro;  // empty: the start countdown; otherwise the intro cut-scene's style
    float width = 6;    // deck width unless a piece says otherwise, metres
    int seed = 1;       // scenery scatter
    std::string note;   // what the level introduces (shown to nobody; for the level list)
    std::vector<TrackPiece> pieces;
    std::vector<TrackMarker> markers;

    bool HasIntro() const { return !intro.empty(); }
};

}  // namespace nr
