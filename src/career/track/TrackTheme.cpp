/*
 * Holds the fixed table of level looks and hands them out by name. The table is filled once, on
 * the first lookup, and stays constant after that, so callers share references into it and pay for
 * no copies. Each block starts from the struct's defaults and sets what differs, then files the
 * theme under its own name. An unknown name is an error, with no fallback theme.
 */
#include "career/track/TrackTheme.h"

#include <map>

#include "platform/object/LoadError.h"

namespace nr {

namespace {

// To add a theme, add a block and store it under a new name: a repeated name would overwrite the
// earlier entry without notice. Members left unset keep the header's defaults, so changing a
// default there also changes the themes that rely on it.
std::map<std::string, TrackTheme> MakeThemes() {
    std::map<std::string, TrackTheme> t;
    {
        // Sunny hills: a green ridge track over meadows and a blue lake haze.
        TrackTheme h;
        // Neither skyExponent nor sunSize is set in this block, so hills runs on the defaults of
        // 0.6 and 2.5.
        h.name = "hills";
        h.skyTop = Color::FromHex(0x2E7BDB), h.skyHorizon = Color::FromHex(0xCFE8F7),
        h.skyBottom = Color::FromHex(0x9FC38E);
        // The fog has the same colour as skyHorizon, so distant ground and props fade into the sky
        // without a visible edge. Change the two together.
        h.fogColor = Color::FromHex(0xCFE8F7), h.fogStart = 140, h.fogEnd = 700;
        h.ambientSky = {0.5f, 0.56f, 0.64f, 1}, h.ambientGround = {0.34f, 0.36f, 0.26f, 1};
        h.sunColor = Color::FromHex(0xFFF2DC), h.sunIntensity = 1.1f, h.sunAngles = {50, -35, 0};
        h.ground = Color::FromHex(0x78C25A), h.groundDepth = 10;
        h.deckTop = Color::FromHex(0x5B6470), h.deckKerb = Color::FromHex(0xF04A3A),
        h.deckSide = Color::FromHex(0x9A6B45), h.deckUnder = Color::FromHex(0x6E4A30);
        h.pillar = Color::FromHex(0xB08A62), h.rail = Color::FromHex(0xFFFFFF), h.accent = Color::FromHex(0xFFC93C),
        h.accent2 = Color::FromHex(0x3FA7F5);
        h.containerColors[0] = Color::FromHex(0xE8553D), h.containerColors[1] = Color::FromHex(0x2F8FD8);
        h.containerColors[2] = Color::FromHex(0x3DB36B), h.containerColors[3] = Color::FromHex(0xF2B233);
        // Repeating a name gives it more entries: "tree" fills three of the six, so a pick that
        // treats entries equally lands on it half the time.
        h.nearProps = {"tree", "tree", "tree", "bush", "rock", "tree_round"};
        h.farProps = {"hill", "hill", "mountain"};
        // At 1.6 props per 10 m, a 100 m stretch of track calls for about 16.
        h.nearDensity = 1.6f;
        t[h.name] = h;
    }
    {
        // Desert canyon: red mesas, a deep sandy canyon floor, warm haze.
        TrackTheme c;
        c.name = "canyon";
        c.skyTop = Color::FromHex(0x3C8DDB), c.skyHorizon = Color::FromHex(0xF7D9B0),
        c.skyBottom = Color::FromHex(0xD9A066);
        c.skyExponent = 0.5f, c.sunSize = 3.5f;
        c.fogColor = Color::FromHex(0xF2D2A6), c.fogStart = 160, c.fogEnd = 800;
        c.ambientSky = {0.58f, 0.54f, 0.5f, 1}, c.ambientGround = {0.45f, 0.32f, 0.22f, 1};
        c.sunColor = Color::FromHex(0xFFE3B8), c.sunIntensity = 1.15f, c.sunAngles = {42, 60, 0};
        // The floor lies 26 m below the track's base level, against 10 m in hills.
        c.ground = Color::FromHex(0xE0A868), c.groundDepth = 26;
        c.deckTop = Color::FromHex(0x6E5A4E), c.deckKerb = Color::FromHex(0xFFFFFF),
        c.deckSide = Color::FromHex(0xC8643C), c.deckUnder = Color::FromHex(0x8E4328);
        c.pillar = Color::FromHex(0xB85A36), c.rail = Color::FromHex(0xFFD166), c.accent = Color::FromHex(0x2EC4B6),
        c.accent2 = Color::FromHex(0xFF6B35);
        // The first two containers repeat accent and accent2, so a change to those colours has to
        // be made here as well.
        c.containerColors[0] = Color::FromHex(0x2EC4B6), c.containerColors[1] = Color::FromHex(0xFF6B35);
        c.containerColors[2] = Color::FromHex(0xF4D35E), c.containerColors[3] = Color::FromHex(0x8E5572);
        c.nearProps = {"rock_red", "cactus", "rock_red", "mesa_small", "cactus"};
        c.farProps = {"mesa", "mesa", "butte"};
        // Equal to the default, so removing this line would change nothing until the default
        // moves.
        c.nearDensity = 1.0f;
        t[c.name] = c;
    }
    {
        // Snowy pass: white slopes, dark pines, icy blue light.
        TrackTheme s;
        s.name = "snow";
        s.skyTop = Color::FromHex(0x4D7FC4), s.skyHorizon = Color::FromHex(0xE4EEF8),
        s.skyBottom = Color::FromHex(0xD8E4EE);
        s.skyExponent = 0.7f, s.sunSize = 2;
        // The nearest fog of the four themes: it begins at 100 and ends at 560, where canyon's
        // runs from 160 to 800.
        s.fogColor = Color::FromHex(0xE1ECF6), s.fogStart = 100, s.fogEnd = 560;
        s.ambientSky = {0.6f, 0.66f, 0.76f, 1}, s.ambientGround = {0.5f, 0.54f, 0.6f, 1};
        s.sunColor = Color::FromHex(0xF4F7FF), s.sunIntensity = 1.0f, s.sunAngles = {35, 150, 0};
        s.ground = Color::FromHex(0xF2F6FA), s.groundDepth = 18;
        s.deckTop = Color::FromHex(0x8FA7BF), s.deckKerb = Color::FromHex(0x1F6FD1),
        s.deckSide = Color::FromHex(0xFFFFFF), s.deckUnder = Color::FromHex(0x7F96AD);
        // The rail shares its colour with accent, and accent2 repeats the kerb's blue. These are
        // separate literals, so recolouring one leaves the other behind.
        s.pillar = Color::FromHex(0x58606B), s.rail = Color::FromHex(0xE63946), s.accent = Color::FromHex(0xE63946),
        s.accent2 = Color::FromHex(0x1F6FD1);
        s.containerColors[0] = Color::FromHex(0xE63946), s.containerColors[1] = Color::FromHex(0x1F6FD1);
        s.containerColors[2] = Color::FromHex(0xFFB703), s.containerColors[3] = Color::FromHex(0x2A9D8F);
        s.nearProps = {"pine", "pine", "pine_tall", "snow_rock", "pine"};
        s.farProps = {"snow_peak", "snow_peak", "mountain_snow"};
        // The densest of the themes, twice the 0.9 of city.
        s.nearDensity = 1.8f;
        t[s.name] = s;
    }
    {
        // Night harbour city: dark blue dusk, lit towers, cranes and containers, neon kerbs.
        TrackTheme n;
        n.name = "city";
        n.skyTop = Color::FromHex(0x0B1030), n.skyHorizon = Color::FromHex(0x6A3F8F),
        n.skyBottom = Color::FromHex(0x1C1633);
        // The zero must be written out, as an unset sunSize would be 2.5.
        n.skyExponent = 0.45f, n.sunSize = 0;
        n.fogColor = Color::FromHex(0x4A3A72), n.fogStart = 110, n.fogEnd = 600;
        n.ambientSky = {0.48f, 0.46f, 0.66f, 1}, n.ambientGround = {0.3f, 0.27f, 0.38f, 1};
        n.sunColor = Color::FromHex(0xB8C4FF), n.sunIntensity = 0.75f, n.sunAngles = {40, 120, 0};
        n.ground = Color::FromHex(0x2A2F45), n.groundDepth = 30;
        n.deckTop = Color::FromHex(0x505A7A), n.deckKerb = Color::FromHex(0x22E5FF),
        n.deckSide = Color::FromHex(0x6A7294), n.deckUnder = Color::FromHex(0x2C3144);
        // As in snow, rail matches accent and accent2 matches the kerb.
        n.pillar = Color::FromHex(0x4A5068), n.rail = Color::FromHex(0xFF3DA5), n.accent = Color::FromHex(0xFF3DA5),
        n.accent2 = Color::FromHex(0x22E5FF);
        n.containerColors[0] = Color::FromHex(0xD64545), n.containerColors[1] = Color::FromHex(0x2D7DD2);
        n.containerColors[2] = Color::FromHex(0xF2A541), n.containerColors[3] = Color::FromHex(0x3BB273);
        n.nearProps = {"tower", "tower_lit", "crane", "container_stack", "tower"};
        n.farProps = {"skyline", "skyline", "skyline_tall"};
        n.nearDensity = 0.9f;
        // City is the one theme that overrides the default of 12, keeping its near props 28 m from
        // the centre line.
        n.nearClearance = 28;
        t[n.name] = n;
    }
    return t;
}

}  // namespace

// The reference stays valid until the program ends, because the map is a constant static that is
// never refilled.
const TrackTheme& TrackTheme::Get(const std::string& name) {
    static const std::map<std::string, TrackTheme> themes = MakeThemes();
    auto it = themes.find(name);
    if (it == themes.end()) {
        std::string known;
        // The map keeps its keys sorted, so the list reads "canyon, city, hills, snow". The
        // separator is left out while the text is still empty.
        for (const auto& [k, v] : themes) known += (known.empty() ? "" : ", ") + k;
        throw LoadError("unknown theme \"" + name + "\" (" + known + ")");
    }
    return it->second;
}

}  // namespace nr
