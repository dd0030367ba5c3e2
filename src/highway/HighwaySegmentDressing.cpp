/*
 * Turns a theme, an optional next theme, a length and a variant into a road segment's visible
 * meshes and its colliders. Awake settles the variant, looks the combination up in a cache and
 * calls BuildLook on a miss, which runs the deck, barrier, prop and tunnel helpers into four mesh
 * kits, one per material. The helpers work in u, metres along the road, and place things at x =
 * −u. The cached meshes and the materials are shared between segments, so they must not be changed
 * for one segment alone. Awake reads the fields once, so they have to be set before it runs.
 */
#include "highway/HighwaySegmentDressing.h"

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "highway/HighwayMeshKit.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace nr {

namespace {

// Advanced only by segments that leave `variant` negative; after a reset they get 0, 1, 2, 0 and
// so on again.
int nextVariant = 0;
NR_STATIC_RESET(HighwaySegmentDressingVariant, { nextVariant = 0; });

// Each extra variant adds one more set of meshes to the cache for every theme, next theme and
// length in use.
constexpr int kVariants = 3;
// The tunnel sits at fixed distances, whatever the length. Its middle, (35 + 115) / 2 = 75 m, is
// where ThemeAt and the hills change theme, while BuildLook changes the deck at length / 2. The
// two meet at a length of 150 m, so change these numbers together.
constexpr float kTunnelStart = 35.0f;  // m into a transition piece
constexpr float kTunnelEnd = 115.0f;
constexpr float kTunnelHeight = 7.0f;
constexpr float kVergeEdge = 220.0f;  // m from the road: beyond the fog

// Everything a theme's roadside is painted with.
struct Palette {
    // PaletteOf fills these by position, so a new or moved colour must be matched in each of its
    // cases. `vergeFar` paints the hills over the tunnel.
    Color asphalt, shoulder, line, verge, vergeFar, barrier, barrierTop, accent;
};

Palette PaletteOf(InfinteModeTracksType t) {
    switch (t) {
        case InfinteModeTracksType::Forest:
            return {Color::FromHex(0x474A52), Color::FromHex(0x6A6D73), Color::FromHex(0xF4F1E8),
                    Color::FromHex(0x5FA04A), Color::FromHex(0x4C8C3E), Color::FromHex(0xB9C2CC),
                    Color::FromHex(0xDCE3EA), Color::FromHex(0xE8D29A)};
        case InfinteModeTracksType::City:
            return {Color::FromHex(0x2E3038), Color::FromHex(0x4A4C55), Color::FromHex(0xE9E6DA),
                    Color::FromHex(0x5A5C66), Color::FromHex(0x3E4049), Color::FromHex(0x8D8F99),
                    Color::FromHex(0xF2C14E), Color::FromHex(0x7A7D88)};
        // Desert and any value without a case of its own land here, as they do in Props, so
        // colours and props stay matched.
        default:
            return {Color::FromHex(0x4A4A50), Color::FromHex(0x8C7C66), Color::FromHex(0xFFF6E0),
                    Color::FromHex(0xE4B673), Color::FromHex(0xD9A45F), Color::FromHex(0xD8D2C6),
                    Color::FromHex(0xE9E4DA), Color::FromHex(0xE8573A)};
    }
}

// The pieces of one look, each drawn with one material.
struct Look {
    MeshPtr solid;  // lit, casts shadows
    MeshPtr flat;   // lit ground and road, receives shadows only
    // This and `pools` stay null when a look has nothing to put in them, and AddPart then makes no
    // object.
    MeshPtr glow;   // unlit: lamps, lit windows, tunnel strips
    MeshPtr pools;  // transparent light pools on the road
};

using Rng = std::mt19937;
// Each call moves the generator on, so adding, removing or reordering a call reshuffles everything
// placed after it in that look.
float Range(Rng& r, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(r); }

// Road deck, shoulders, markings and verges of one theme over [u0, u1] metres along the road.
void Deck(HighwayMeshKit& flat, const Palette& p, float u0, float u1, bool leftVerge, bool rightVerge) {
    float len = u1 - u0;
    float mid = -(u0 + u1) * 0.5f;
    // The box is 0.5 m thick and centred at −0.25, which puts the road surface at y = 0, level
    // with the top of the colliders.
    flat.Box({mid, -0.25f, 0.0f}, {len, 0.5f, 2.0f * HighwaySegmentDressing::kBarrierZ}, p.asphalt);
    for (float s : {-1.0f, 1.0f}) {
        // Shoulders top out at 0.009 m and painted lines at 0.017 m, so the layers never share a
        // plane with the deck or each other and do not flicker.
        flat.Box({mid, 0.004f, s * 9.0f}, {len, 0.01f, 1.6f}, p.shoulder);
        flat.Box({mid, 0.012f, s * HighwaySegmentDressing::kRoadHalfWidth}, {len, 0.01f, 0.18f}, p.line);
        // A side without a verge is left open for Coast, whose beach and sea lie lower and would
        // be hidden under it.
        if (s < 0 ? leftVerge : rightVerge) {
            float w = kVergeEdge - HighwaySegmentDressing::kBarrierZ;
            // With w = 220 − 10 = 210 the centre lies at 10 + 105 = 115 m, so the verge runs from
            // the barrier line out to kVergeEdge.
            flat.Box({mid, -0.1f, s * (HighwaySegmentDressing::kBarrierZ + w * 0.5f)}, {len, 0.2f, w}, p.verge);
        }
    }
    // Dashes 3 m long every 10 m, lined up across segments (they start at whole 10 m marks).
    for (float u = std::ceil(u0 / 10.0f) * 10.0f; u + 3.0f <= u1 + 0.01f; u += 10.0f)
        for (float z : {-HighwaySegmentDressing::kLaneWidth, 0.0f, HighwaySegmentDressing::kLaneWidth})
            flat.Box({-(u + 1.5f), 0.012f, z}, {3.0f, 0.01f, 0.16f}, p.line);
}

void Barriers(HighwayMeshKit& solid, InfinteModeTracksType t, const Palette& p, float u0, float u1) {
    float len = u1 - u0;
    float mid = -(u0 + u1) * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        float z = s * HighwaySegmentDressing::kBarrierZ;
        if (t == InfinteModeTracksType::Forest) {
            // Steel guard rail on posts.
            solid.Box({mid, 0.62f, z - s * 0.05f}, {len, 0.34f, 0.12f}, p.barrierTop);
            // Posts stand on whole 4 m marks counted from the segment's start, not from u0: a half
            // that begins at 75 gets its first post at 76.
            for (float u = std::ceil(u0 / 4.0f) * 4.0f; u <= u1; u += 4.0f)
                solid.Box({-u, 0.4f, z + s * 0.05f}, {0.14f, 0.8f, 0.14f}, p.barrier);
        } else {
            // Concrete safety barrier: wide foot, narrow top, reflectors every 10 m.
            solid.Box({mid, 0.22f, z}, {len, 0.44f, 0.62f}, p.barrier);
            // The foot ends at 0.44 m, where this narrower part starts, and the whole barrier is
            // 0.88 m high.
            solid.Box({mid, 0.66f, z}, {len, 0.44f, 0.3f}, p.barrierTop);
            // The top part is 0.15 m deep on each side of its centre, so a reflector centred 0.16
            // m towards the road stands 2.5 cm proud of it.
            for (float u = std::ceil(u0 / 10.0f) * 10.0f; u <= u1; u += 10.0f)
                solid.Box({-u, 0.7f, z - s * 0.16f}, {0.5f, 0.14f, 0.03f}, p.accent);
        }
    }
}

void DesertProps(HighwayMeshKit& solid, Rng& r, float u0, float u1) {
    const std::array<Color, 3> rock{Color::FromHex(0xC2553A), Color::FromHex(0xD9704A), Color::FromHex(0xA8442F)};
    // Mesas: flat-topped stacks, far out on both sides.
    for (float u = u0 + Range(r, 0, 40); u < u1; u += Range(r, 45, 80)) {
        float s = Range(r, 0, 1) < 0.5f ? -1.0f : 1.0f;
        // This is the mesa's centre. At the least distance and greatest depth the near face is at
        // 70 − 22.5 = 47.5 m, just past the cactus trunks, which stop at 47 m.
        float z = s * Range(r, 70, 150);
        float w = Range(r, 30, 60), d = Range(r, 25, 45), h = Range(r, 14, 34);
        // The three boxes stack without gaps. For h = 20 they cover 0 to 14, 14 to 20 and 20 to
        // 21.2 m, the cap being slightly wider than the block below so that it overhangs.
        solid.Box({-u, h * 0.35f, z}, {w, h * 0.7f, d}, rock[0]);
        solid.Box({-u, h * 0.85f, z}, {w * 0.8f, h * 0.3f, d * 0.8f}, rock[1]);
        solid.Box({-u, h + 0.6f, z}, {w * 0.82f, 1.2f, d * 0.82f}, rock[2]);
    }
    // Saguaro cacti and boulders on the verges.
    const Color cactus = Color::FromHex(0x4E9A4A), cactusDark = Color::FromHex(0x3F7F3C);
    for (float u = u0 + Range(r, 0, 8); u < u1; u += Range(r, 9, 18)) {
        float s = Range(r, 0, 1) < 0.5f ? -1.0f : 1.0f;
        float z = s * Range(r, 14, 47);
        float h = Range(r, 3.0f, 5.5f);
        solid.Cylinder({-u, 0.0f, z}, 0.35f, h, 6, cactus);
        solid.Cylinder({-u, h * 0.5f, z + 0.7f}, 0.25f, h * 0.35f, 6, cactusDark);
        // The short box bridges the gap between the trunk and the upright arm, which stands 0.7 m
        // off the trunk's axis.
        solid.Box({-u, h * 0.5f, z + 0.45f}, {0.4f, 0.35f, 0.6f}, cactusDark);
        solid.Cylinder({-u, h * 0.4f, z - 0.7f}, 0.25f, h * 0.3f, 6, cactusDark);
        solid.Box({-u, h * 0.4f, z - 0.45f}, {0.4f, 0.35f, 0.6f}, cactusDark);
        // Even the largest boulder stays behind the barrier: at 13 m from the middle its
        // half-width of 2.6 × 1.4 / 2 = 1.82 m reaches in to 11.18 m.
        float rz = s * Range(r, 13, 62);
        float rs = Range(r, 0.8f, 2.6f);
        // The colour follows from the whole metres of u, so it takes no random draw. The cast
        // needs u to be non-negative, which holds because pieces start at 0 or later.
        solid.Rock({-(u + 4.0f), rs * 0.3f, rz}, {rs * 1.4f, rs, rs * 1.2f}, rock[static_cast<size_t>(u) % 3]);
    }
    // Low dunes and darker sand break up the flat ground.
    const std::array<Color, 2> sand{Color::FromHex(0xC48A4E), Color::FromHex(0xB87D45)};
    for (float u = u0 + Range(r, 0, 15); u < u1; u += Range(r, 12, 24)) {
        float s = Range(r, 0, 1) < 0.5f ? -1.0f : 1.0f;
        float w = Range(r, 14, 30);
        solid.Rock({-u, -0.2f, s * Range(r, 20, 92)}, {w, Range(r, 1.2f, 3.0f), w * 0.55f},
                   sand[static_cast<size_t>(u) % 2]);
    }
    // Telegraph poles on the left.
    const Color wood = Color::FromHex(0x7A5532);
    // The end mark is left out because it is the next segment's 0. At 150 m the poles stand at 0
    // to 120, and the next segment's first one keeps the 30 m spacing.
    for (float u = std::ceil(u0 / 30.0f) * 30.0f; u < u1; u += 30.0f) {
        solid.Box({-u, 4.0f, -13.0f}, {0.28f, 8.0f, 0.28f}, wood);
        solid.Box({-u, 7.4f, -13.0f}, {0.2f, 0.2f, 2.4f}, wood);
    }
}

// The sea on the left, with a sand beach below the rail.
void Coast(HighwayMeshKit& flat, float u0, float u1) {
    float len = u1 - u0, mid = -(u0 + u1) * 0.5f;
    // The sea surface is at −1.3 m and starts 15 m out. The beach runs from 10 to 22 m out with
    // its top at −0.1 m, so it covers the sea's near edge.
    flat.Box({mid, -1.4f, -130.0f}, {len, 0.2f, 230.0f}, Color::FromHex(0x2F86C2));
    flat.Box({mid, -0.75f, -16.0f}, {len, 1.3f, 12.0f}, Color::FromHex(0xE9D3A0));
}

void ForestProps(HighwayMeshKit& solid, HighwayMeshKit& flat, Rng& r, float u0, float u1) {
    // Fills the left side that Deck leaves without a verge for this theme. It takes no random
    // draws, so it does not affect the props below.
    Coast(flat, u0, u1);
    for (float u = u0 + Range(r, 0, 10); u < u1; u += Range(r, 14, 26)) {
        float s = Range(r, 1.0f, 3.0f);
        solid.Rock({-u, -0.4f, -Range(r, 20, 28)}, {s * 1.5f, s, s * 1.2f}, Color::FromHex(0x8A8F96));
    }
    // Pines on the right, in two depths.
    const std::array<Color, 3> green{Color::FromHex(0x2F6B3A), Color::FromHex(0x3E8A46), Color::FromHex(0x2A5E35)};
    const Color trunk = Color::FromHex(0x6B4A2E);
    for (float u = u0 + Range(r, 0, 4); u < u1; u += Range(r, 4, 9)) {
        float z = Range(r, 14, 62);
        float h = Range(r, 7, 13);
        // The upper limit of 2.99 keeps the index within 0 to 2 even if the draw rounds up to the
        // limit itself.
        Color g = green[static_cast<size_t>(Range(r, 0, 2.99f))];
        solid.Cylinder({-u, 0.0f, z}, 0.35f, h * 0.3f, 5, trunk);
        // Trunk and cones overlap to hide the joins. For h = 10 the trunk reaches 3 m, the lower
        // cone spans 2.2 to 7.7 m and the upper one 5 to 10 m.
        solid.Cone({-u, h * 0.22f, z}, h * 0.28f, h * 0.55f, 7, g);
        solid.Cone({-u, h * 0.5f, z}, h * 0.2f, h * 0.5f, 7, g);
    }
    // Distant headlands across the bay.
    for (float u = u0 + Range(r, 0, 50); u < u1; u += Range(r, 60, 110)) {
        float w = Range(r, 60, 120);
        solid.Rock({-u, 2.0f, -Range(r, 180, 210)}, {w, Range(r, 20, 40), 40.0f}, Color::FromHex(0x5C7A6A));
    }
}

void CityProps(HighwayMeshKit& solid, HighwayMeshKit& glow, HighwayMeshKit& pools, Rng& r, float u0, float u1) {
    const std::array<Color, 4> wall{Color::FromHex(0x2C3350), Color::FromHex(0x3A3550), Color::FromHex(0x283A48),
                                    Color::FromHex(0x40384A)};
    const std::array<Color, 3> lit{Color::FromHex(0xFFD27A), Color::FromHex(0xFFE6A8), Color::FromHex(0x9FD8FF)};
    // Sidewalks with a kerb beyond the barriers.
    float len = u1 - u0, mid = -(u0 + u1) * 0.5f;
    for (float s : {-1.0f, 1.0f}) solid.Box({mid, 0.1f, s * 13.0f}, {len, 0.2f, 5.0f}, Color::FromHex(0x6E707A));
    // Blocks of towers with lit windows on the faces that look at the road.
    for (float s : {-1.0f, 1.0f}) {
        // Towers are laid end to end with gaps, and u moves on at the bottom of the body. A rest
        // of 6 m or less is left open, so no tower is thinner than that.
        for (float u = u0 + Range(r, 0, 4); u < u1 - 6.0f;) {
            // Cuts the last tower at the piece's end: with u = 140 and u1 = 150 it is at most 10 m
            // wide.
            float w = std::min(Range(r, 12, 26), u1 - u);
            float h = Range(r, 16, 64);
            float d = Range(r, 14, 26);
            float zNear = s * Range(r, 17, 24);
            // Towers are placed by their road-side wall, 17 to 24 m out, and grow away from the
            // road, so a deep one never comes closer to the sidewalk, which ends at 15.5 m.
            float zc = zNear + s * d * 0.5f;
            Color c = wall[static_cast<size_t>(Range(r, 0, 3.99f))];
            solid.Box({-(u + w * 0.5f), h * 0.5f, zc}, {w, h, d}, c);
            solid.Box({-(u + w * 0.5f), h + 0.5f, zc}, {w * 0.6f, 1.0f, d * 0.5f}, Color::FromHex(0x22252F));
            // Windows hang 2 cm in front of the wall, since in the same plane they would flicker
            // against it.
            float face = zNear - s * 0.02f;
            // Stopping 2 m below the roof leaves room for the 1.8 m window height. The 1.5 m limit
            // in the next loop does the same for the 1.4 m width.
            for (float y = 3.0f; y < h - 2.0f; y += 3.2f)
                for (float x = u + 1.5f; x < u + w - 1.5f; x += 2.6f) {
                    // About 45 in 100 windows stay dark and get no quad. The bare wall shows there
                    // instead.
                    if (Range(r, 0, 1) < 0.45f) continue;
                    Color lc = lit[static_cast<size_t>(Range(r, 0, 2.99f))];
                    Vector3 a{-x, y, face}, b{-(x + 1.4f), y, face}, c2{-(x + 1.4f), y + 1.8f, face},
                        d2{-x, y + 1.8f, face};
                    // The corners go round the same way on both sides of the street; the outward
                    // vector lets Quad flip the winding where needed.
                    glow.Quad(a, b, c2, d2, lc, {0.0f, 0.0f, -s});
                }
            u += w + Range(r, 2, 6);
        }
    }
    // Street lights every 25 m on both sides, with the pool of light they throw on the road.
    // The pools fade from their middle to nothing at the rim: with one colour all over they were
    // flat beige patches with hard edges, like paper laid on the road.
    const Color pole = Color::FromHex(0x9AA0AA), lamp = Color::FromHex(0xFFE9B0), pool = {1.0f, 0.86f, 0.58f, 0.34f},
                poolRim = {1.0f, 0.86f, 0.58f, 0.0f};
    // As with the desert's poles, a lamp on the end mark is left to the next segment, so a seam
    // does not get two.
    for (float u = std::ceil(u0 / 25.0f) * 25.0f; u < u1; u += 25.0f) {
        for (float s : {-1.0f, 1.0f}) {
            float z = s * 10.7f;
            solid.Box({-u, 4.5f, z}, {0.22f, 9.0f, 0.22f}, pole);
            // The arm reaches from the pole at 10.7 m to 8.1 m, carrying the lamp in over the
            // shoulder while the pole stays behind the barrier.
            solid.Box({-u, 8.9f, z - s * 1.3f}, {0.18f, 0.18f, 2.6f}, pole);
            glow.Box({-u, 8.75f, z - s * 2.5f}, {0.7f, 0.16f, 0.9f}, lamp);
            // At 3 cm the disc clears the lane paint, whose top is at 1.7 cm. It is centred 7.2 m
            // out, one metre nearer the middle than the lamp.
            pools.Disc({-u, 0.03f, z - s * 3.5f}, 4.6f, 3.6f, 16, pool, poolRim);
        }
    }
}

void Props(InfinteModeTracksType t, HighwayMeshKit& solid, HighwayMeshKit& flat, HighwayMeshKit& glow,
           HighwayMeshKit& pools, Rng& r, float u0, float u1) {
    switch (t) {
        case InfinteModeTracksType::Forest:
            ForestProps(solid, flat, r, u0, u1);
            break;
        case InfinteModeTracksType::City:
            CityProps(solid, glow, pools, r, u0, u1);
            break;
        default:
            DesertProps(solid, r, u0, u1);
            break;
    }
}

// A tunnel through a hill over [kTunnelStart, kTunnelEnd]: portals, walls, roof and the lamp
// strips inside.
void Tunnel(HighwayMeshKit& solid, HighwayMeshKit& glow, const Palette& from, const Palette& to) {
    const float u0 = kTunnelStart, u1 = kTunnelEnd, len = u1 - u0, mid = -(u0 + u1) * 0.5f;
    // The walls are 1.2 m thick, so their inner faces stand exactly on the barrier line at 10 m
    // and their outer faces at 11.2 m, where the roof ends too.
    const float half = HighwaySegmentDressing::kBarrierZ + 0.6f;
    const Color concrete = Color::FromHex(0x8C8F96), inner = Color::FromHex(0x6F727A), strip = Color::FromHex(0xFFE2A0);
    for (float s : {-1.0f, 1.0f}) solid.Box({mid, kTunnelHeight * 0.5f, s * half}, {len, kTunnelHeight, 1.2f}, inner);
    solid.Box({mid, kTunnelHeight + 0.5f, 0.0f}, {len, 1.0f, 2.0f * half + 1.2f}, inner);
    for (float u = u0 + 3.0f; u < u1; u += 6.0f)
        for (float s : {-1.0f, 1.0f}) glow.Box({-u, kTunnelHeight - 0.15f, s * 5.5f}, {3.2f, 0.12f, 0.5f}, strip);
    // Portals with a band of the theme's colour, set into hills of each theme's ground.
    for (float u : {u0, u1}) {
        // Comparing floats exactly works here because u is a plain copy of u0 or u1.
        const Palette& p = u == u0 ? from : to;
        // Each portal is 2 m deep and stands just outside the tunnel: the first covers 33 to 35 m
        // along the road, the second 115 to 117 m.
        float x = u == u0 ? -u0 + 1.0f : -u1 - 1.0f;
        for (float s : {-1.0f, 1.0f}) solid.Box({x, 5.0f, s * (half + 2.0f)}, {2.0f, 10.0f, 4.0f}, concrete);
        solid.Box({x, kTunnelHeight + 1.8f, 0.0f}, {2.0f, 3.6f, 2.0f * half + 8.0f}, concrete);
        // The band is on the face turned away from the tunnel, so the entrance shows the colour of
        // the theme being left and the exit that of the one ahead.
        solid.Box({x + (u == u0 ? 1.05f : -1.05f), kTunnelHeight + 1.2f, 0.0f}, {0.1f, 0.8f, 2.0f * half}, p.accent);
    }
    for (int side = 0; side < 2; ++side) {
        const Palette& p = side == 0 ? from : to;
        float ua = side == 0 ? u0 : (u0 + u1) * 0.5f, ub = side == 0 ? (u0 + u1) * 0.5f : u1;
        // This block rests on the roof's top at 8 m and reaches 15.6 m to each side, exactly where
        // the side hills begin.
        solid.Box({-(ua + ub) * 0.5f, 12.0f, 0.0f}, {ub - ua, 8.0f, 2.0f * half + 10.0f}, p.vergeFar);
        // The side hills run 5 m past each end of their half, to 30 and 120 m along the road.
        // BuildLook stops the props at those same marks, so the two must change together.
        for (float s : {-1.0f, 1.0f})
            solid.Box({-(ua + ub) * 0.5f, 9.0f, s * (half + 30.0f)}, {ub - ua + 10.0f, 18.0f, 50.0f}, p.vergeFar);
    }
}

std::shared_ptr<const Look> BuildLook(InfinteModeTracksType theme, int next, float length, int variant) {
    HighwayMeshKit solid("HighwayProps"), flat("HighwayDeck"), glow("HighwayGlow"), pools("HighwayPools");
    // Seeding from the theme, variant and next theme makes a rebuilt look repeat itself. An
    // ordinary piece has next = −1, so its last term is 0, and its variants lie 7 apart. Length is
    // not part of the seed.
    Rng r(static_cast<uint32_t>(1000 + static_cast<int>(theme) * 37 + variant * 7 + (next + 1) * 101));
    const Palette p = PaletteOf(theme);
    if (next < 0) {
        // The coast has the sea on its left.
        Deck(flat, p, 0.0f, length, theme != InfinteModeTracksType::Forest, true);
        Barriers(solid, theme, p, 0.0f, length);
        Props(theme, solid, flat, glow, pools, r, 0.0f, length);
    } else {
        auto to = static_cast<InfinteModeTracksType>(next);
        const Palette q = PaletteOf(to);
        float half = length * 0.5f;
        Deck(flat, p, 0.0f, half, theme != InfinteModeTracksType::Forest, true);
        Deck(flat, q, half, length, to != InfinteModeTracksType::Forest, true);
        Barriers(solid, theme, p, 0.0f, half);
        Barriers(solid, to, q, half, length);
        // Props keep to the open road, here 0 to 30 m and then from 120 m to the end. Both calls
        // draw from one generator, so the second theme's layout depends on how many draws the
        // first one made.
        Props(theme, solid, flat, glow, pools, r, 0.0f, kTunnelStart - 5.0f);
        Props(to, solid, flat, glow, pools, r, kTunnelEnd + 5.0f, length);
        // ForestProps lays the coast only along its own stretch, yet the deck has no left verge up
        // to the halfway mark. This carries sea and beach on beside the tunnel, and the next line
        // does the same for a forest on the far side.
        if (theme == InfinteModeTracksType::Forest) Coast(flat, kTunnelStart - 5.0f, half);
        if (to == InfinteModeTracksType::Forest) Coast(flat, half, kTunnelEnd + 5.0f);
        Tunnel(solid, glow, p, q);
    }
    auto look = std::make_shared<Look>();
    look->solid = solid.Finish();
    look->flat = flat.Finish();
    // An ordinary desert or forest piece has no glow, while a transition always has the tunnel
    // strips. Pools appear only where a city stretch is part of the look.
    if (!glow.empty()) look->glow = glow.Finish();
    if (!pools.empty()) look->pools = pools.Finish();
    return look;
}

// Nothing here removes entries, so a look's meshes stay alive after the last segment that used
// them is gone.
std::map<std::tuple<int, int, int, int>, std::shared_ptr<const Look>>& LookCache() {
    static std::map<std::tuple<int, int, int, int>, std::shared_ptr<const Look>> cache;
    return cache;
}

MaterialPtr SharedMaterial(const char* name) {
    static std::map<std::string, MaterialPtr> materials;
    // A new name yields a null entry, and m refers to it in place, so the assignments below fill
    // the cache directly.
    MaterialPtr& m = materials[name];
    if (m) return m;
    std::string n = name;
    if (n == "glow") {
        m = std::make_shared<Material>("Unlit");
        m->color = {1.6f, 1.5f, 1.3f, 1.0f};  // above white so the bloom picks the lamps up
    } else if (n == "pools") {
        m = std::make_shared<Material>("Unlit");
        // The pools' vertex colours fade in alpha from 0.34 to 0, which needs blending to show.
        m->transparent = true;
    } else {
        // "flat" and "solid" both end up here, each with a Lit material of its own.
        m = std::make_shared<Material>("Lit");
    }
    m->name = "Highway " + n;
    return m;
}

void AddPart(GameObject* parent, const char* name, const MeshPtr& mesh, const char* material, bool castShadows) {
    if (!mesh) return;
    GameObject* go = parent->world()->CreateObject(name, parent->transform());
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    r->materials = {SharedMaterial(material)};
    r->shadowCastingMode = castShadows ? ShadowCastingMode::On : ShadowCastingMode::Off;
}

void AddBox(GameObject* parent, const char* name, const char* tag, int layer, const Vector3& centre,
            const Vector3& size) {
    GameObject* go = parent->world()->CreateObject(name, parent->transform());
    go->tag = tag;
    // A negative layer leaves the object on the layer it was created with.
    if (layer >= 0) go->layer = layer;
    go->transform()->SetLocalPosition(centre);
    go->AddComponent<BoxCollider>()->size = size;
}

}  // namespace

void HighwaySegmentDressing::Reflect(TypeBuilder<HighwaySegmentDressing>& t) {
    t.Field("theme", &HighwaySegmentDressing::theme);
    t.Field("nextTheme", &HighwaySegmentDressing::nextTheme);
    t.Field("length", &HighwaySegmentDressing::length);
    t.Field("variant", &HighwaySegmentDressing::variant);
}

InfinteModeTracksType HighwaySegmentDressing::ThemeAt(float along) const {
    // Nothing is clamped: in a transition, 74.9 gives `theme`, 75 gives `nextTheme`, and so does a
    // distance past the end.
    if (nextTheme < 0 || along < (kTunnelStart + kTunnelEnd) * 0.5f) return theme;
    return static_cast<InfinteModeTracksType>(nextTheme);
}

void HighwaySegmentDressing::Awake() {
    // The choice is written back to the field, so the segment shows which look it received.
    if (variant < 0) variant = nextVariant++ % kVariants;
    // Length counts in whole metres, so 150.0 and 150.4 share the look built first. The remainder
    // lets a caller pass larger variants: 5 gives the same look as 2.
    auto key = std::make_tuple(static_cast<int>(theme), nextTheme, static_cast<int>(length), variant % kVariants);
    // A reference into the map, so the look built on a miss is stored for the next segment with
    // the same key.
    auto& look = LookCache()[key];
    if (!look) look = BuildLook(theme, nextTheme, length, variant % kVariants);

    GameObject* go = gameObject();
    AddPart(go, "Deck", look->flat, "flat", false);
    AddPart(go, "Props", look->solid, "solid", true);
    AddPart(go, "Glow", look->glow, "glow", false);
    AddPart(go, "LightPools", look->pools, "pools", false);

    // The riding surface in two halves (wheel casts stay accurate on boxes of this size), and
    // the barriers that end a ride at speed.
    const int ground = ProjectSettings::Get().LayerFromName("Ground");
    const int props = ProjectSettings::Get().LayerFromName("Props");
    // For 150 m the boxes are centred at −37.5 and −112.5 and are each 75.02 m long. They overlap
    // by 2 cm in the middle and stick out 1 cm at each end, so a wheel cast finds no gap at a
    // seam.
    for (int i = 0; i < 2; ++i)
        AddBox(go, "RoadSurface", "Asphalt", ground, {-length * (0.25f + 0.5f * static_cast<float>(i)), -0.5f, 0.0f},
               {length * 0.5f + 0.02f, 1.0f, 2.0f * kBarrierZ});
    // The colliders are plain boxes 1.5 m high for every theme, taller than the drawn rail or
    // concrete, and they run the whole length, tunnel included.
    for (float s : {-1.0f, 1.0f})
        AddBox(go, s < 0 ? "BarrierLeft" : "BarrierRight", "TrackSideColliders", props,
               {-length * 0.5f, 0.75f, s * kBarrierZ}, {length, 1.5f, 0.6f});
}

}  // namespace nr
