#pragma once
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace nr {

// The look of a group of levels: sky, fog, light, ground, deck colours and the props scattered
// round the track (templates in assets/templates/career/props/).
struct TrackTheme {
    std::string name;
    Color skyTop, skyHorizon, skyBottom;
    float skyExponent = 0.6f;
    float sunSize = 2.5f;
    Color fogColor;
    float fogStart = 120, fogEnd = 650;
    Color ambientSky, ambientGround;
    Color sunColor;
    float sunIntensity = 1.05f;
    Vector3 sunAngles{48, -40, 0};
    Color ground;
    float groundDepth = 14;  // metres below the track's base level
    Color deckTop, deckKerb, deckSide, deckUnder;
    Color pillar, rail, accent, accent2;
    Color containerColors[4];
    std::vector<std::string> nearProps;  // scattered on the ground beside the track
    std::vector<std::string> farProps;   // big shapes on the horizon
    float nearDensity = 1;               // props per 10 m of track
    float nearClearance = 12;            // metres from the track's centre line to the nearest prop

    // The theme of that name; throws LoadError listing the known ones.
    static const TrackTheme& Get(const std::string& name);
};

}  // namespace nr
