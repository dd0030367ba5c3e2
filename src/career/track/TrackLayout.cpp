/*
 * Turns a level's list of pieces into placed decks, boxes and a sampled centre line, then answers
 * questions about points along that line by distance. The constructor lays the pieces in order and
 * hands each one's end pose to the next as its start. Lay shapes a piece in a local frame, moves
 * it into level coordinates, appends its samples, and only then adds the parts that look those
 * samples up. Distance is the running sum of straight steps between centre-line points, and
 * pieces_ and samples_ share that scale. A piece that cannot follow the one before it throws a
 * LoadError naming the file and line.
 */
#include "career/track/TrackLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/object/LoadError.h"

namespace nr {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSupportSpacing = 16;  // metres between pillars under a deck

struct LocalFrame {
    Vector3 position;  // in the start's heading frame
    Vector3 up{0, 1, 0};
};

float Deg(float rad) { return rad * 180.0f / kPi; }
float Rad(float deg) { return deg * kPi / 180.0f; }

// Cubic Hermite height over a horizontal run: from 0 with slope m0 to `rise` with slope m1.
struct Hermite {
    // Slopes are height per metre of horizontal run, not degrees. Both methods divide by length,
    // so it must not be zero.
    float length, rise, m0, m1;
    float Height(float s) const {
        float u = s / length, u2 = u * u, u3 = u2 * u;
        // The slope terms carry a factor of length because the basis works in u, from 0 to 1,
        // while m0 and m1 are per metre. At u = 1 only the rise term is left, so the curve ends
        // exactly on `rise`.
        return (u3 - 2 * u2 + u) * length * m0 + (-2 * u3 + 3 * u2) * rise + (u3 - u2) * length * m1;
    }
    float Slope(float s) const {
        float u = s / length, u2 = u * u;
        return (3 * u2 - 4 * u + 1) * m0 + (-6 * u2 + 6 * u) * rise / length + (3 * u2 - 2 * u) * m1;
    }
};

// Appends a vertical profile (heights along local z from z0) to a frame list.
void AppendHermite(std::vector<LocalFrame>& out, const Hermite& h, float z0, float y0, bool skipFirst) {
    // Steps are at most 1.5 m long and there are at least four of them, so a 12 m ramp gets 8 and
    // a very short one still bends.
    int n = std::max(4, static_cast<int>(std::ceil(h.length / 1.5f)));
    // skipFirst drops the sample at z0 when the list already ends there; a repeated point would be
    // a stretch of zero length.
    for (int i = skipFirst ? 1 : 0; i <= n; ++i) {
        float s = h.length * i / n;
        float slope = h.Slope(s);
        // (0, 1, -slope) is at right angles to the tangent (0, slope, 1), so the up is the surface
        // normal.
        out.push_back({{0, y0 + h.Height(s), z0 + s}, Vector3{0, 1, -slope}.Normalized()});
    }
}

// A vertical loop whose curvature eases in and out (a teardrop): the curvature climbs from 0 to
// 1/radius over the first eighth of the turn and falls back over the last, so the bike's
// suspension meets the load gradually instead of all at once. The exit is `shift` metres to
// the right. The sideways run is x' = b·(1 − cos φ), φ going once round over the steep part
// of the turn, which leaves and rejoins the track straight, and the deck banks so that its centre
// line is a straight line on the deck (its bend lies along the deck's up): a bike ridden straight
// in holds the middle all the way round with no steering. Ups point towards the centre of curvature.
std::vector<LocalFrame> EasedLoop(float radius, float shift, float step) {
    const float kMax = 1.0f / radius;
    // Curvature rising evenly to 1/radius turns (1/radius)·ease/2 = π/4 over one easing. Two
    // easings and the body's 3π/2 make exactly one full turn, and the length comes to
    // 2.5·π·radius: about 78.5 m for a radius of 10.
    const float ease = radius * kPi * 0.5f;  // each easing turns a quarter of pi
    const float body = radius * kPi * 1.5f;  // the circular middle turns the rest
    const float total = 2 * ease + body;
    int n = std::max(48, static_cast<int>(std::ceil(total / step)));
    auto curvature = [&](float s) {
        if (s < ease) return kMax * s / ease;
        if (s > ease + body) return kMax * (total - s) / ease;
        return kMax;
    };
    // The profile in the vertical plane: heading θ and (y, z) per sample.
    std::vector<float> theta(n + 1);
    std::vector<Vector3> at(n + 1);
    float th = 0, y = 0, z = 0;
    const float ds = total / n;
    for (int i = 0; i <= n; ++i) {
        float s = ds * i;
        theta[i] = th;
        at[i] = {0, y, z};
        // Midpoint step for the heading, then advance the position along it.
        float mid = th + curvature(s + ds * 0.25f) * ds * 0.5f;
        y += std::sin(mid) * ds;
        z += std::cos(mid) * ds;
        // Simpson's rule is exact while the curvature is linear across the step, so the heading
        // picks up error only in the steps that straddle the joins between easing and body.
        th += (curvature(s) + 4 * curvature(s + ds * 0.5f) + curvature(s + ds)) / 6 * ds;
    }
    // The sideways run, scaled so that it comes to `shift`: it happens while the deck is steeper
    // than 60° (the bank and its twist stay off the flatter ends, where a bike holds to the world
    // vertical). φ runs once round over that part of the turn.
    const float from = kPi / 3, to = 2 * kPi - from;
    // Maps headings from 60° to 300° onto one full turn of φ and clamps outside them, where 1 −
    // cos φ is 0 and nothing moves sideways. At a heading of 180° φ is also 180°, and the sideways
    // rate peaks at 2b.
    auto phase = [&](float a) { return std::clamp((a - from) / (to - from), 0.0f, 1.0f) * 2 * kPi; };
    std::vector<float> run(n + 1, 0.0f);
    // A trapezoid sum of 1 − cos φ gives the sideways run for b = 1. Dividing the wanted shift by
    // its total gives the real b, so a shift of 0 leaves a flat loop with no bank.
    for (int i = 1; i <= n; ++i)
        run[i] = run[i - 1] + ((1 - std::cos(phase(theta[i - 1]))) + (1 - std::cos(phase(theta[i])))) * 0.5f * ds;
    const float b = run[n] > 1e-6f ? shift / run[n] : 0.0f;
    std::vector<LocalFrame> out;
    for (int i = 0; i <= n; ++i) {
        float sn = std::sin(theta[i]), cs = std::cos(theta[i]);
        // x' = b·(1 − cos φ); the bank that makes the centre line straight on the deck is
        // x''/κ = b·sin φ·dφ/dθ.
        float ph = phase(theta[i]);
        bool twisting = theta[i] > from && theta[i] < to;
        // φ turns 360° while the heading turns 240°, so dφ/dθ is 1.5 and the bank term reaches
        // 1.5·b at a heading of 120°. The strict bounds keep it at zero on the flatter ends.
        float bank = twisting ? b * std::sin(ph) * 2 * kPi / (to - from) : 0.0f;
        Vector3 tangent = Vector3{b * (1 - std::cos(ph)), sn, cs}.Normalized();
        Vector3 bend{bank, cs, -sn};
        // Removing the part of the bend that lies along the tangent keeps the up square to the
        // path, which the sideways run has tilted.
        Vector3 up = (bend - tangent * Vector3::Dot(bend, tangent)).Normalized();
        out.push_back({{b * run[i], at[i].y, at[i].z}, up});
    }
    // Close the loop exactly where it began (the sums drift by millimetres).
    Vector3 err = out.back().position - Vector3{shift, 0, 0};
    // Spreads the closing error in proportion to the index: the first point stays put, the last
    // lands exactly on (shift, 0, 0), and no single step shows a jump.
    for (int i = 0; i <= n; ++i) out[i].position = out[i].position - err * (static_cast<float>(i) / n);
    out.back().up = {0, 1, 0};
    return out;
}

// Outline of a flat deck, from the right edge across the top to the left and back underneath. Each
// colour belongs to the edge that starts at the point with the same index, so colors[1] is the
// riding surface, the entry Lay repaints for special pieces. Kerbs take 12% of the width up to
// 0.45 m: 0.36 m each on a 3 m deck.
SweepProfile Deck(float width, float thickness, const Color& top, const Color& kerb, const Color& side,
                  const Color& under) {
    float h = width * 0.5f, k = std::min(0.45f, width * 0.12f);
    SweepProfile p;
    p.points = {{h, 0}, {h - k, 0}, {-h + k, 0}, {-h, 0}, {-h, -thickness}, {h, -thickness}};
    p.colors = {kerb, top, kerb, side, under, side};
    return p;
}

[[noreturn]] void Fail(const LevelDescription& level, int line, const std::string& problem) {
    throw LoadError(level.file + ":" + std::to_string(line) + ": " + problem);
}

}  // namespace

// Needs at least one piece, since the checks and the bounds read the last piece and the first
// sample. Adjacent gaps are only looked for after everything is laid, so an error thrown by Lay is
// reported first.
TrackLayout::TrackLayout(const LevelDescription& level, const TrackTheme& theme) : level_(level), theme_(theme) {
    TrackPose cursor;
    for (const TrackPiece& p : level.pieces) {
        Lay(p, cursor);
        cursor = pieces_.back().end;
    }
    if (level.pieces.back().kind == PieceKind::Gap || level.pieces.back().kind == PieceKind::Flight)
        Fail(level, level.pieces.back().line, "the track cannot end in a gap: nothing to land on");
    for (size_t i = 1; i < level.pieces.size(); ++i)
        if (level.pieces[i].kind == PieceKind::Gap && level.pieces[i - 1].kind == PieceKind::Gap)
            Fail(level, level.pieces[i].line, "two gaps in a row: put the landing between them");
    // The box bounds take in every sample, gaps included. The height range leaves out gaps and
    // flights but keeps loops, which are ridden even though they are not marked rideable.
    boundsMin_ = boundsMax_ = samples_.front().pose.position;
    minY_ = maxY_ = samples_.front().pose.position.y;
    for (const Sample& s : samples_) {
        boundsMin_ = Vector3::Min(boundsMin_, s.pose.position);
        boundsMax_ = Vector3::Max(boundsMax_, s.pose.position);
        if (pieces_[s.piece].rideable || pieces_[s.piece].kind == PieceKind::Loop) {
            minY_ = std::min(minY_, s.pose.position.y);
            maxY_ = std::max(maxY_, s.pose.position.y);
        }
    }
}

// Lays one piece from `start`: builds local frames and a profile by kind, converts them, appends
// samples, fixes the end pose, adds boxes and pillars, and stores the result. pieces_ grows only
// at the end, so until then pieces_.size() is this piece's own index.
void TrackLayout::Lay(const TrackPiece& piece, const TrackPose& start) {
    const TrackTheme& th = theme_;
    LaidPiece laid;
    laid.kind = piece.kind;
    laid.line = piece.line;
    laid.start = start;
    laid.startDistance = length_;
    laid.width = piece.width > 0 ? piece.width : level_.width;
    const float w = laid.width;
    const float t = kDeckThickness;
    // The incoming pitch as a slope, so that ramps and kickers begin along the previous deck
    // instead of with a crease.
    const float m0 = std::tan(Rad(start.pitch));
    const std::string name = std::string(PieceKindName(piece.kind)) + "_L" + std::to_string(piece.line);

    // For pieces whose shape assumes a flat entry. Half a degree of slack is allowed; anything
    // steeper throws.
    auto requireLevel = [&]() {
        if (std::fabs(start.pitch) > 0.5f)
            Fail(level_, piece.line,
                 std::string("a ") + PieceKindName(piece.kind) +
                     " starts level, but the track here climbs or falls: put a ramp before it");
    };

    std::vector<LocalFrame> frames;  // the riding surface's centre line, start heading frame
    bool loop = false;
    float endYaw = start.yaw, endPitch = 0;
    bool supports = true;
    SweepProfile profile = Deck(w, t, th.deckTop, th.deckKerb, th.deckSide, th.deckUnder);

    // `len` is measured along the slope, so a 20 m straight at 30° climbs 10 m and covers 17.3 m
    // on the ground. Steps are at most 8 m, and the incoming pitch is passed on as the end pitch.
    auto straightFrames = [&](float len) {
        int n = std::max(1, static_cast<int>(std::ceil(len / 8.0f)));
        float sp = std::sin(Rad(start.pitch)), cp = std::cos(Rad(start.pitch));
        for (int i = 0; i <= n; ++i) {
            float s = len * i / n;
            frames.push_back({{0, s * sp, s * cp}, {0, cp, -sp}});
        }
        endPitch = start.pitch;
    };

    switch (piece.kind) {
        case PieceKind::Straight:
            straightFrames(piece.length);
            break;
        case PieceKind::Beam: {
            straightFrames(piece.length);
            float h = w * 0.5f, k = std::min(0.2f, w * 0.15f);
            // A beam is 0.5 m thick whatever kDeckThickness is; the pillar code below uses the
            // same 0.5 to meet its underside.
            profile.points = {{h, 0}, {h - k, 0}, {-h + k, 0}, {-h, 0}, {-h, -0.5f}, {h, -0.5f}};
            profile.colors = {th.accent2, th.accent, th.accent2, th.pillar, th.pillar, th.pillar};
            break;
        }
        case PieceKind::Curve: {
            requireLevel();
            float arc = Rad(std::fabs(piece.angle)) * piece.radius;
            // Steps of at most 2.5 m and never fewer than six: a 90° turn of radius 20 is 31.4 m
            // long and gets 13.
            int n = std::max(6, static_cast<int>(std::ceil(arc / 2.5f)));
            for (const PathFrame& f : MeshBuilder::TurnPath(piece.radius, piece.angle, piece.bank, n))
                frames.push_back({f.position, f.up});
            endYaw = start.yaw + piece.angle;
            break;
        }
        case PieceKind::Ramp:
            // The end slope is 0, so a ramp levels out whatever pitch it began with. That makes it
            // the piece to put before those that must start level.
            AppendHermite(frames, {piece.length, piece.rise, m0, 0}, 0, 0, false);
            break;
        case PieceKind::Kicker: {
            float m1 = std::tan(Rad(piece.angle));
            // With the rise at length·(m0 + m1)/2 the cubic term cancels and the curve is a
            // parabola: its slope changes evenly from m0 to m1. From level to 20° over 10 m, it
            // rises about 1.82 m.
            AppendHermite(frames, {piece.length, piece.length * (m0 + m1) * 0.5f, m0, m1}, 0, 0, false);
            endPitch = piece.angle;
            profile.colors[1] = th.accent;
            break;
        }
        case PieceKind::Gap:
        case PieceKind::Flight:
            // Only the two ends are needed, as no deck is built. A positive drop puts the far side
            // lower, and the distance counted is the straight line between the ends: 20 m across
            // and 5 m down counts as 20.6 m.
            frames.push_back({{0, 0, 0}});
            frames.push_back({{0, -piece.drop, piece.length}});
            laid.rideable = false;
            supports = false;
            break;
        case PieceKind::Landing:
            straightFrames(piece.length);
            endPitch = 0;
            profile.colors[1] = th.deckKerb;
            supports = false;
            break;
        case PieceKind::Tabletop: {
            requireLevel();
            // The run of 4·h and end slope of 2·h/run = 0.5 make each side a parabola. With h = 2
            // the way up is 8 m long and meets the flat top at about 27°, and the way down mirrors
            // it.
            float h = piece.height, run = 4 * h;
            AppendHermite(frames, {run, h, 0, 2 * h / run}, 0, 0, false);
            int n = std::max(1, static_cast<int>(std::ceil(piece.length / 6.0f)));
            // Starts at 1 because the up-ramp has already added the point at the top's near edge;
            // the down-ramp skips its first point for the same reason.
            for (int i = 1; i <= n; ++i) frames.push_back({{0, h, run + piece.length * i / n}});
            AppendHermite(frames, {run, -h, -2 * h / run, 0}, run + piece.length, h, true);
            profile.colors[1] = th.accent;
            break;
        }
        case PieceKind::Loop: {
            requireLevel();
            // A negative shift means the default, which sets the exit lane beside the entry with
            // 1.5 m between decks: 7.5 m for a 6 m width. The loop's legs repeat this rule further
            // down and must agree with it.
            float shift = piece.shift >= 0 ? piece.shift : w + 1.5f;
            frames = EasedLoop(piece.radius, shift, 1.2f);
            loop = true;
            laid.rideable = false;
            profile = Deck(w, 0.6f, th.deckTop, th.accent, th.accent2, th.accent2);
            break;
        }
        case PieceKind::Halfpipe: {
            requireLevel();
            straightFrames(piece.length);
            // The width is that of the flat floor; walls and lips come on top. A 6 m floor with 2
            // m walls is 6 + 2·2 + 2·0.5 = 11 m wide overall.
            float h = w * 0.5f, r = piece.height, lip = 0.5f;
            profile.points.clear();
            profile.colors.clear();
            // Right wall top down to the floor, across, up the left wall; then round the outside.
            const int arc = 5;
            for (int i = 0; i <= arc; ++i) {
                float a = (kPi * 0.5f) * (1 - static_cast<float>(i) / arc);
                profile.points.push_back({h + r * std::sin(a), r - r * std::cos(a)});
                profile.colors.push_back(i == 0 ? th.accent2 : th.accent2);
            }
            // The last point of the right wall starts the edge across the floor, so its colour is
            // the floor's. In the same way the last point of the left wall starts the flat lip and
            // gets the rail colour.
            profile.colors.back() = th.deckTop;
            for (int i = 0; i <= arc; ++i) {
                float a = (kPi * 0.5f) * static_cast<float>(i) / arc;
                profile.points.push_back({-h - r * std::sin(a), r - r * std::cos(a)});
                profile.colors.push_back(th.accent2);
            }
            profile.colors.back() = th.rail;
            profile.points.push_back({-h - r - lip, r});
            profile.colors.push_back(th.deckSide);
            profile.points.push_back({-h - r - lip, -t});
            profile.colors.push_back(th.deckUnder);
            profile.points.push_back({h + r + lip, -t});
            profile.colors.push_back(th.deckSide);
            profile.points.push_back({h + r + lip, r});
            profile.colors.push_back(th.rail);
            break;
        }
        case PieceKind::Bridge: {
            requireLevel();
            straightFrames(piece.length);
            profile = Deck(w, 0.5f, Color{0.62f, 0.44f, 0.28f, 1}, th.rail, Color{0.45f, 0.3f, 0.18f, 1},
                           Color{0.38f, 0.26f, 0.16f, 1});
            supports = false;
            break;
        }
        case PieceKind::Tunnel:
            requireLevel();
            straightFrames(piece.length);
            break;
        case PieceKind::Containers:
            requireLevel();
            straightFrames(piece.length);
            profile = Deck(w, 0.3f, th.containerColors[0] * 0.8f + Color{0.1f, 0.1f, 0.1f, 0.2f}, th.deckKerb,
                           th.containerColors[1], th.containerColors[1]);
            profile.colors[1] = Color{0.55f, 0.58f, 0.62f, 1};
            supports = false;
            break;
        case PieceKind::Launch: {
            requireLevel();
            float lip = 5;
            int n = std::max(1, static_cast<int>(std::ceil((piece.length - lip) / 8.0f)));
            for (int i = 0; i <= n; ++i) frames.push_back({{0, 0, (piece.length - lip) * i / n}});
            // The last 5 m curve up evenly to 12°, a rise of about 0.53 m. endPitch below must
            // stay equal to this angle, since the next piece takes its start from it.
            AppendHermite(frames, {lip, lip * std::tan(Rad(12)) * 0.5f, 0, std::tan(Rad(12))}, piece.length - lip, 0,
                          true);
            endPitch = 12;
            profile.colors[1] = th.accent;
            supports = false;
            break;
        }
        case PieceKind::Steps: {
            requireLevel();
            float h = piece.height, len = piece.length;
            for (int i = 0; i < piece.count; ++i) {
                float top = h * (i + 1);
                // Each block reaches below both its own top and the start level, so rising and
                // falling steps alike are solid down to there.
                float bottom = std::min(top, 0.0f) - t - 0.5f;
                TrackBox b;
                b.name = name + "_step" + std::to_string(i);
                b.center = start.Place({0, (top + bottom) * 0.5f, len * (i + 0.5f)});
                b.rotation = start.Heading();
                b.size = {w, top - bottom, len};
                b.color = i % 2 == 0 ? th.deckTop : th.deckKerb;
                laid.boxes.push_back(b);
                // Two points per step, at its front and back edge. The first tread is already one
                // height above the start, and each riser between treads adds its height to the
                // distance: 4 steps of 2 m, 0.5 m high, count 8 + 1.5 = 9.5 m.
                frames.push_back({{0, top, len * i}});
                frames.push_back({{0, top, len * (i + 1)}});
            }
            break;
        }
    }

    // Local frames to level coordinates.
    std::vector<PathFrame> world;
    world.reserve(frames.size());
    for (const LocalFrame& f : frames) world.push_back({start.Place(f.position), start.Turn(f.up).Normalized()});

    const bool steps = piece.kind == PieceKind::Steps;
    if (piece.kind != PieceKind::Gap && piece.kind != PieceKind::Flight && !steps) {
        DeckSpan d;
        d.name = name;
        d.profile = profile;
        d.path = world;
        laid.decks.push_back(std::move(d));
    }

    // Centre-line samples and length.
    float travelled = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        if (i > 0) travelled += Vector3::Distance(world[i].position, world[i - 1].position);
        TrackPose pose;
        pose.position = world[i].position;
        if (loop) {
            // Past the vertical the horizontal direction reverses, so a yaw taken from
            // neighbouring points would flip. The loop holds the entry yaw and spreads the pitch
            // evenly by sample index instead.
            pose.yaw = start.yaw;
            pose.pitch = 360.0f * static_cast<float>(i) / static_cast<float>(world.size() - 1);
        } else {
            // The direction runs from the previous point to the next, which averages the bend at a
            // sample; at either end the point itself stands in for the missing neighbour.
            Vector3 a = world[i == 0 ? 0 : i - 1].position, b = world[i + 1 < world.size() ? i + 1 : i].position;
            Vector3 dir = b - a;
            float horiz = std::sqrt(dir.x * dir.x + dir.z * dir.z);
            pose.yaw = horiz > 1e-4f ? Deg(std::atan2(dir.x, dir.z)) : start.yaw;
            pose.pitch = Deg(std::atan2(dir.y, std::max(horiz, 1e-4f)));
            if (piece.kind == PieceKind::Gap || piece.kind == PieceKind::Flight) pose.pitch = 0;
        }
        // The first sample repeats the distance of the previous piece's last one, so samples_ is
        // sorted but holds equal neighbours at joints.
        samples_.push_back({length_ + travelled, pose, static_cast<int>(pieces_.size())});
    }
    laid.length = travelled;
    length_ += travelled;

    // The end pose is exact, not a sample's estimate: the next piece starts from it.
    laid.end.position = world.back().position;
    laid.end.yaw = endYaw;
    laid.end.pitch = endPitch;
    samples_.back().pose = laid.end;
    if (loop) samples_.back().pose.pitch = 0;

    // Extra parts per piece.
    auto box = [&](const std::string& part, const Vector3& localCenter, const Vector3& size, const Color& c,
                   bool collider) {
        TrackBox b;
        b.name = name + "_" + part;
        b.center = start.Place(localCenter);
        b.rotation = start.Heading();
        b.size = size;
        b.color = c;
        b.collider = collider;
        laid.boxes.push_back(b);
    };
    const float groundY = -th.groundDepth - 0.5f;
    switch (piece.kind) {
        case PieceKind::Tunnel: {
            float wall = 1.0f, hgt = 5.0f, L = piece.length;
            // The walls stand just outside the deck, so the full width stays open between them.
            // Only they collide; the roof and portals are for show.
            box("wallR", {w * 0.5f + wall * 0.5f, hgt * 0.5f - t, L * 0.5f}, {wall, hgt + t, L}, th.deckSide, true);
            box("wallL", {-w * 0.5f - wall * 0.5f, hgt * 0.5f - t, L * 0.5f}, {wall, hgt + t, L}, th.deckSide, true);
            box("roof", {0, hgt + 0.5f, L * 0.5f}, {w + 2 * wall + 0.6f, 1.2f, L}, th.pillar, false);
            box("portalA", {0, hgt + 1.6f, 0.4f}, {w + 2 * wall + 1.2f, 1.2f, 0.8f}, th.accent, false);
            box("portalB", {0, hgt + 1.6f, L - 0.4f}, {w + 2 * wall + 1.2f, 1.2f, 0.8f}, th.accent, false);
            break;
        }
        case PieceKind::Bridge: {
            float L = piece.length, towerH = 9;
            // The rails' outer faces are flush with the deck edge, so they take 0.3 m off the
            // ridable width on each side.
            box("railR", {w * 0.5f - 0.15f, 0.45f, L * 0.5f}, {0.3f, 0.9f, L}, th.rail, true);
            box("railL", {-w * 0.5f + 0.15f, 0.45f, L * 0.5f}, {0.3f, 0.9f, L}, th.rail, true);
            for (int end = 0; end < 2; ++end) {
                float z = end == 0 ? 0.6f : L - 0.6f;
                std::string e = end == 0 ? "A" : "B";
                // The middle is half the sum of top and bottom, and the height is their
                // difference: with a top of 9 and groundY at -12.5, the centre is at -1.75 and the
                // height is 21.5.
                box("tower" + e + "R", {w * 0.5f + 0.6f, (towerH + groundY) * 0.5f, z}, {1.2f, towerH - groundY, 1.2f},
                    th.pillar, true);
                box("tower" + e + "L", {-w * 0.5f - 0.6f, (towerH + groundY) * 0.5f, z}, {1.2f, towerH - groundY, 1.2f},
                    th.pillar, true);
                box("tower" + e + "Top", {0, towerH - 0.5f, z}, {w + 2.4f, 1.0f, 1.2f}, th.accent, false);
            }
            // Cables from each tower top down to the middle of the span, drawn as thin bars.
            for (int side = -1; side <= 1; side += 2)
                for (int end = 0; end < 2; ++end) {
                    Vector3 a{side * (w * 0.5f + 0.6f), towerH, end == 0 ? 0.6f : L - 0.6f};
                    Vector3 b{side * (w * 0.5f - 0.15f), 0.9f, L * 0.5f};
                    Vector3 mid = (a + b) * 0.5f, d = b - a;
                    TrackBox c;
                    c.name = name + "_cable" + std::to_string(side + 1) + std::to_string(end);
                    c.center = start.Place(mid);
                    // The bar's long side is its z axis, so looking along the cable's direction
                    // lays it from the tower top to the rail.
                    c.rotation = Quaternion::LookRotation(start.Turn(d).Normalized(), Vector3::up());
                    c.size = {0.18f, 0.18f, d.Magnitude()};
                    c.color = th.rail;
                    c.collider = false;
                    laid.boxes.push_back(c);
                }
            break;
        }
        case PieceKind::Containers: {
            const float cw = 2.44f, cl = 6.06f, ch = 2.59f;
            // The real container sizes only choose the counts; the slots are then stretched or
            // squeezed to fill the deck. 6 m across gives 2 slots of 3 m, and 20 m along gives 4
            // of 5 m.
            int across = std::max(1, static_cast<int>(std::round(w / cw)));
            int along = std::max(1, static_cast<int>(std::ceil(piece.length / cl)));
            float stepL = piece.length / along, stepW = w / across;
            int k = piece.line * 7;
            for (int level = 0; level < piece.count; ++level)
                for (int i = 0; i < along; ++i)
                    for (int j = 0; j < across; ++j) {
                        ++k;
                        // Seeded from the piece's line, so a level gets the same colours on every
                        // load. The index runs from 0 to 3, which containerColors has to cover.
                        Color c = th.containerColors[(k * 5 + level * 3 + j) % 4];
                        // Layers are stacked downwards from the underside of the 0.3 m deck, and
                        // only the top one, level 0, collides. The small cuts in size leave
                        // visible seams between containers.
                        box("c" + std::to_string(level) + "_" + std::to_string(i) + "_" + std::to_string(j),
                            {-w * 0.5f + stepW * (j + 0.5f), -0.3f - ch * (level + 0.5f), stepL * (i + 0.5f)},
                            {stepW - 0.08f, ch - 0.06f, stepL - 0.12f}, c, level == 0);
                    }
            // The quay block the stacks stand on.
            float stackBottom = -0.3f - ch * piece.count;
            if (stackBottom > groundY + 0.5f)
                box("quay", {0, (stackBottom + groundY) * 0.5f, piece.length * 0.5f},
                    {w + 1.0f, stackBottom - groundY, piece.length}, th.pillar, false);
            break;
        }
        case PieceKind::Landing: {
            // A plinth down to the ground, with a target painted on the pad.
            float top = -t;
            box("plinth", {0, (top + groundY) * 0.5f, piece.length * 0.5f}, {w + 2, top - groundY, piece.length + 2},
                th.pillar, true);
            // The band is 0.1 m larger than the plinth in width and length, so it stands 5 cm
            // proud on each side and their faces never coincide.
            box("band", {0, top - 0.6f, piece.length * 0.5f}, {w + 2.1f, 0.5f, piece.length + 2.1f}, th.accent, false);
            float r = std::min(w, piece.length) * 0.3f;
            // Two bars at 45° and 135° cross in the middle of the pad. On a 10 by 16 m pad r is 3,
            // so each bar is 6 m long.
            for (int i = 0; i < 2; ++i) {
                float a = i * 90.0f;
                TrackBox b;
                b.name = name + "_mark" + std::to_string(i);
                b.center = start.Place({0, 0.03f, piece.length * 0.5f});
                b.rotation = start.Heading() * Quaternion::Euler(0, 45 + a, 0);
                b.size = {r * 2, 0.06f, 1.2f};
                b.color = th.accent;
                laid.boxes.push_back(b);
            }
            break;
        }
        case PieceKind::Launch: {
            float towerTop = -t;
            box("tower", {0, (towerTop + groundY) * 0.5f, piece.length * 0.5f},
                {w + 4, towerTop - groundY, piece.length + 2}, th.pillar, true);
            box("stripe", {0, towerTop - 0.8f, piece.length * 0.5f}, {w + 4.1f, 0.6f, piece.length + 2.1f}, th.accent,
                false);
            break;
        }
        case PieceKind::Loop: {
            float shift = piece.shift >= 0 ? piece.shift : w + 1.5f;
            for (int i = 0; i < 2; ++i) {
                float x = shift * 0.5f, z = (i == 0 ? -1 : 1) * piece.radius * 0.55f;
                float top = piece.radius * 0.35f;
                box("leg" + std::to_string(i), {x, (top + groundY) * 0.5f, z}, {1.6f, top - groundY, 1.6f}, th.pillar,
                    false);
            }
            break;
        }
        default:
            break;
    }

    // Pillars under decks that need holding up.
    if (supports && !loop) {
        bool thin = piece.kind == PieceKind::Beam;
        // Pillars stand at 8 m, 24 m and so on, strictly inside the piece: a 40 m deck gets two,
        // and one of 8 m or less gets none. PoseAt works here because this piece's samples are
        // already in place.
        for (float s = kSupportSpacing * 0.5f; s < laid.length; s += kSupportSpacing) {
            TrackPose at = PoseAt(laid.startDistance + s);
            float top = at.position.y - (thin ? 0.5f : t);
            // A deck less than a metre above the pillars' base gets none there.
            if (top - groundY < 1) continue;
            TrackBox b;
            b.name = name + "_pillar" + std::to_string(static_cast<int>(s));
            b.center = {at.position.x, (top + groundY) * 0.5f, at.position.z};
            b.rotation = Quaternion::Euler(0, at.yaw, 0);
            float side = thin ? 0.6f : 1.8f;
            b.size = {side, top - groundY, side};
            b.color = th.pillar;
            b.collider = false;
            laid.boxes.push_back(b);
        }
    }
    pieces_.push_back(std::move(laid));
}

// The centre-line pose at a distance, interpolated between the two samples around it. Distances
// beyond either end are clamped to the end poses. Exactly at a joint the search finds the earlier
// of the equal samples, which is the finished piece's end pose.
TrackPose TrackLayout::PoseAt(float distance) const {
    if (samples_.empty()) return {};
    if (distance <= samples_.front().distance) return samples_.front().pose;
    if (distance >= samples_.back().distance) return samples_.back().pose;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    float span = b.distance - a.distance;
    float u = span > 1e-5f ? (distance - a.distance) / span : 0;
    TrackPose p;
    p.position = Vector3::Lerp(a.pose.position, b.pose.position, u);
    // Yaws computed from directions lie within ±180°, while end poses carry the sum of all turns,
    // so 270 and -90 can be neighbours for the same heading. The wrapped difference keeps the
    // blend from spinning round between them.
    p.yaw = a.pose.yaw + Mathf::DeltaAngle(a.pose.yaw, b.pose.yaw) * u;
    p.pitch = a.pose.pitch + (b.pose.pitch - a.pose.pitch) * u;
    return p;
}

// At a joint both neighbours contain the distance, and each has to pass. A distance off the track
// counts as rideable, so callers check the range first, as LevelBuilder::Validate does.
bool TrackLayout::Rideable(float distance) const {
    for (const LaidPiece& p : pieces_)
        if (distance >= p.startDistance - 1e-3f && distance <= p.startDistance + p.length + 1e-3f) {
            if (!p.rideable) {
                // The very ends of a gap or loop are the decks around it.
                bool atEnd = distance <= p.startDistance + 1e-3f || distance >= p.startDistance + p.length - 1e-3f;
                if (!atEnd) return false;
            }
        }
    return true;
}

// Metres of unbroken deck ahead, up to the first gap, flight or loop. From 100, with a straight
// ending at 120, another at 150 and then a gap, the answer is 50; from inside a gap it is 0.
float TrackLayout::DeckAfter(float distance) const {
    float end = distance;
    for (const LaidPiece& p : pieces_) {
        if (p.startDistance + p.length <= distance + 1e-3f) continue;
        if (!p.rideable) break;
        end = p.startDistance + p.length;
    }
    return end - distance;
}

float TrackLayout::MarkerDistance(const TrackMarker& m) const {
    // afterPiece counts pieces from 1, and 0 means the start of the track. `ahead` may be
    // negative: -15 after a piece that ends at 120 gives 105.
    float base = m.afterPiece == 0 ? 0 : pieces_[m.afterPiece - 1].startDistance + pieces_[m.afterPiece - 1].length;
    return base + m.ahead;
}

TrackPose TrackLayout::MarkerPose(const TrackMarker& m) const {
    TrackPose p = PoseAt(MarkerDistance(m));
    // x is measured to the pose's right and y straight up in the level, not along the deck's own
    // up.
    p.position = p.position + p.Right() * m.x + Vector3::up() * m.y;
    return p;
}

}  // namespace nr
