#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "career/track/LevelDescription.h"
#include "career/track/TrackLayout.h"

namespace nr {

// Turns a level description into the object tree of one career level (scene data, ready for
// the loader): the level root with its start point, its track, scenery, checkpoints, triggers,
// stars, fall-out volumes and finish under "Elements", and the intro under "Intro".
class LevelBuilder {
public:
    // Throws LoadError (file:line) for a level that lays out but cannot be played: a respawn
    // point over a gap, checkpoints too far apart, markers past the end or out of order.
    // With `trackTemplate`, the heavy part (decks, supports, ground, scenery) is left out and
    // built from that template when the level's elements are first switched on (TrackScenery);
    // without it the tree holds everything.
    static nlohmann::json Build(const LevelDescription& level, const std::string& trackTemplate = "");
    // The heavy part on its own, for the track template.
    static nlohmann::json BuildTrack(const LevelDescription& level);
    // Checks the rules above on a laid-out level.
    static void Validate(const LevelDescription& level, const TrackLayout& layout);

    // Longest stretch of track from the start to a checkpoint, between two, or to the finish.
    static constexpr float kMaxCheckpointSpacing = 450;
    // Deck past the finish line, where the finish brakes the bike to a stop (from 140 km/h it
    // stands some 85 m on). A finish on a glider's landing pad needs none: the glider is put away.
    static constexpr float kMinRunOut = 100;
    // Height of the start point and the checkpoints above the deck: where the bike's body rides.
    static constexpr float kRideHeight = 0.9f;

private:
    static nlohmann::json Assemble(const LevelDescription& level, const std::string& trackTemplate, bool trackOnly);
};

}  // namespace nr
