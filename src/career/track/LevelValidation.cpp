#include "career/track/LevelBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/LoadError.h"

// The checks a level must pass before any of it is built: markers on the track, respawn points
// on solid deck, glider launches and rings where they belong, and checkpoints in order and close
// enough together, and a run-out past the finish.

namespace nr {

void LevelBuilder::Validate(const LevelDescription& level, const TrackLayout& layout) {
    auto fail = [&level](int line, const std::string& problem) {
        throw LoadError(level.file + ":" + std::to_string(line) + ": " + problem);
    };
    const float length = layout.Length();
    struct ChainPoint {
        float distance;
        const TrackMarker* marker;
    };
    std::vector<ChainPoint> chain;
    const TrackMarker* finish = nullptr;
    for (const TrackMarker& m : level.markers) {
        float d = layout.MarkerDistance(m);
        if (d < -1e-3f || d > length + 1e-3f)
            fail(m.line, std::string(MarkerKindName(m.kind)) + " is off the track (" + std::to_string(int(d)) +
                             " m along a track of " + std::to_string(int(length)) + " m)");
        bool respawns = m.kind == MarkerKind::Start || m.kind == MarkerKind::Checkpoint || m.kind == MarkerKind::Finish;
        if (respawns && !layout.Rideable(d))
            fail(m.line, std::string(MarkerKindName(m.kind)) +
                             " sits over a gap or in a loop: a bike placed there would drop off the track");
        if (m.kind == MarkerKind::Checkpoint) chain.push_back({d, &m});
        if (m.kind == MarkerKind::Finish) finish = &m;
    }
    if (chain.empty()) throw LoadError(level.file + ": the level has no checkpoint");
    // A glider flight needs the trigger that turns the bike into the glider on its launch deck,
    // and its rings hang over the flight.
    auto pieceAt = [&layout](float d) -> const LaidPiece* {
        for (const LaidPiece& p : layout.pieces())
            if (d >= p.startDistance - 1e-3f && d <= p.startDistance + p.length + 1e-3f) return &p;
        return nullptr;
    };
    for (const LaidPiece& p : layout.pieces()) {
        if (p.kind != PieceKind::Flight) continue;
        bool launcher = false;
        for (const TrackMarker& m : level.markers) {
            if (m.kind != MarkerKind::Glider) continue;
            float d = layout.MarkerDistance(m);
            const LaidPiece* on = pieceAt(d);
            if (on && on->kind == PieceKind::Launch && d <= p.startDistance + 1e-3f &&
                d >= p.startDistance - on->length)
                launcher = true;
        }
        if (!launcher)
            fail(p.line,
                 "a flight needs a \"glider\" marker on the launch deck before it: where the bike turns into "
                 "the glider");
    }
    for (const TrackMarker& m : level.markers) {
        const LaidPiece* on = pieceAt(layout.MarkerDistance(m));
        if (m.kind == MarkerKind::Ring && (!on || on->kind != PieceKind::Flight))
            fail(m.line, "a ring hangs over a flight: put it after the flight, with a negative ahead=");
        if (m.kind == MarkerKind::Glider && (!on || on->kind != PieceKind::Launch))
            fail(m.line, "a glider marker sits on a launch deck");
    }
    // Flown stretches do not count towards the checkpoint spacing: a glider that falls is put
    // back at the last ring.
    auto flown = [&layout](float from, float to) {
        float sum = 0;
        for (const LaidPiece& p : layout.pieces())
            if (p.kind == PieceKind::Flight)
                sum += std::max(0.0f, std::min(to, p.startDistance + p.length) - std::max(from, p.startDistance));
        return sum;
    };
    // Past the line the bike is braked to a stop on solid deck: it must not run off the end or
    // into a gap under the outro and be respawned under the level-clear dialogue.
    const float finishAt = layout.MarkerDistance(*finish);
    const LaidPiece* finishPiece = pieceAt(finishAt);
    if (!finishPiece || finishPiece->kind != PieceKind::Landing) {
        const float runOut = layout.DeckAfter(finishAt);
        if (runOut < kMinRunOut - 1e-3f)
            fail(finish->line, "the finish needs a run-out: at least " + std::to_string(int(kMinRunOut)) +
                                   " m of deck after it, where the bike is braked to a stop (here " +
                                   std::to_string(int(runOut)) + " m): end the track with a straight");
    }
    float startAt = 0;
    for (const TrackMarker& m : level.markers)
        if (m.kind == MarkerKind::Start) startAt = layout.MarkerDistance(m);
    float prev = startAt;
    std::string prevName = "the start";
    int n = 0;
    chain.push_back({layout.MarkerDistance(*finish), finish});
    for (const ChainPoint& c : chain) {
        bool isFinish = c.marker == finish;
        std::string nm = isFinish ? "the finish" : "checkpoint " + std::to_string(++n);
        if (c.distance <= prev) fail(c.marker->line, nm + " comes before " + prevName + " along the track");
        float ridden = c.distance - prev - flown(prev, c.distance);
        if (ridden > kMaxCheckpointSpacing)
            fail(c.marker->line, "checkpoint gap: " + std::to_string(int(ridden)) + " m from " + prevName + " to " +
                                     nm + " (at most " + std::to_string(int(kMaxCheckpointSpacing)) +
                                     " m): add a checkpoint between them");
        prev = c.distance;
        prevName = nm;
    }
}

}  // namespace nr
