/*
 * Reads a level's text line by line into a LevelDescription; the first problem found ends the read
 * with a LoadError. Parse cuts a line with Tokens, sorts the words into a Statement and hands it
 * to ReadPiece or ReadMarker, or handles a setting itself. The values are drawn from the
 * Statement, and Done then rejects whatever was not taken. Line order matters: pieces are appended
 * as they come, a marker is placed by the pieces read so far, and a flight or landing checks the
 * piece before it. Rules about the level as a whole wait until the last line is read.
 */
#include "career/track/LevelFileParser.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/object/LoadError.h"

namespace nr {

// The switch has no default, so a compiler can warn when a new kind lacks a case; a value outside
// the enum falls through to "?". Lines written as "bank" or as "curve" both come back as "curve",
// as they share one kind.
const char* PieceKindName(PieceKind kind) {
    switch (kind) {
        case PieceKind::Straight:
            return "straight";
        case PieceKind::Curve:
            return "curve";
        case PieceKind::Ramp:
            return "ramp";
        case PieceKind::Kicker:
            return "kicker";
        case PieceKind::Gap:
            return "gap";
        case PieceKind::Tabletop:
            return "tabletop";
        case PieceKind::Loop:
            return "loop";
        case PieceKind::Halfpipe:
            return "halfpipe";
        case PieceKind::Beam:
            return "beam";
        case PieceKind::Bridge:
            return "bridge";
        case PieceKind::Steps:
            return "steps";
        case PieceKind::Tunnel:
            return "tunnel";
        case PieceKind::Containers:
            return "containers";
        case PieceKind::Launch:
            return "launch";
        case PieceKind::Flight:
            return "flight";
        case PieceKind::Landing:
            return "landing";
    }
    return "?";
}

// Gives the same words that MarkerWords accepts, so keep the two in step when a kind is added. The
// result is a string literal and needs no freeing.
const char* MarkerKindName(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Start:
            return "start";
        case MarkerKind::Checkpoint:
            return "checkpoint";
        case MarkerKind::Flip:
            return "flip";
        case MarkerKind::Stunt:
            return "stunt";
        case MarkerKind::Star:
            return "star";
        case MarkerKind::Finish:
            return "finish";
        case MarkerKind::Crates:
            return "crates";
        case MarkerKind::Prop:
            return "prop";
        case MarkerKind::Mover:
            return "mover";
        case MarkerKind::Glider:
            return "glider";
        case MarkerKind::Ring:
            return "ring";
    }
    return "?";
}

namespace {

// One line: a keyword, positional words and key=value options. Reading a value marks it used;
// whatever is left unread at the end is an error, so a misspelt option never passes silently.
class Statement {
public:
    Statement(std::string file, int line) : file_(std::move(file)), line_(line) {}

    // Parse fills these three before a reader sees the statement. Words keep the order of the
    // line, while options are looked up by key and may stand anywhere after the keyword.
    std::string keyword;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    // Puts the place in front of the problem, as in "name:7: ...". It never returns, so callers go
    // on after a check without a return of their own.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw LoadError(file_ + ":" + std::to_string(line_) + ": " + problem);
    }
    int line() const { return line_; }

    // The next positional word, as a number.
    float Number(const char* what) {
        if (next_ >= words.size()) Fail("\"" + keyword + "\" needs " + what);
        return ToNumber(words[next_++], what);
    }
    // The fallback covers only a missing word. A word that is there but is not a number still
    // fails, rather than being passed over.
    float NumberOr(const char* what, float fallback) { return next_ < words.size() ? Number(what) : fallback; }
    // The next positional word if it is one of `choices`; otherwise nothing is taken.
    std::string Choice(std::initializer_list<const char*> choices) {
        // An empty result means no match, and next_ stays put, so the next read sees the same
        // word. This is what lets a direction be optional in front of a number.
        if (next_ >= words.size()) return "";
        for (const char* c : choices)
            if (words[next_] == c) return words[next_++];
        return "";
    }
    std::string Text(const char* what) {
        if (next_ >= words.size()) Fail("\"" + keyword + "\" needs " + what);
        return words[next_++];
    }
    float Option(const std::string& key, float fallback) {
        auto it = options.find(key);
        if (it == options.end()) return fallback;
        // Marked only when the line really has the key. A reader must therefore ask for an option
        // on every path where it is allowed, or Done will refuse it.
        used_.insert(key);
        return ToNumber(it->second, ("option " + key).c_str());
    }
    std::string TextOption(const std::string& key, const std::string& fallback) {
        auto it = options.find(key);
        if (it == options.end()) return fallback;
        used_.insert(key);
        return it->second;
    }
    // Checks a value already read and hands it back, so it can wrap Number or Option; a fallback
    // goes through the same check. The negated comparison would also turn away a NaN.
    float Positive(const std::string& key, float value) const {
        if (!(value > 0)) Fail(key + " must be above zero");
        return value;
    }
    // Has to come after the last read of a statement, because it judges by what has been taken so
    // far. Leftover words are reported before unknown options, and only the first of either is
    // named.
    void Done() const {
        if (next_ < words.size()) Fail("\"" + keyword + "\" does not take \"" + words[next_] + "\"");
        for (const auto& [key, value] : options)
            if (!used_.count(key)) Fail("\"" + keyword + "\" has no option \"" + key + "\"");
    }

private:
    float ToNumber(const std::string& s, const char* what) const {
        char* end = nullptr;
        float v = std::strtof(s.c_str(), &end);
        // strtof stops at the first character it cannot use, so the end must be the end of the
        // string: "12m" fails instead of reading as 12. The empty string needs its own test, since
        // there the end is reached with nothing read. The finite test turns away "inf", "nan" and
        // numbers too large for a float.
        if (s.empty() || *end != '\0' || !std::isfinite(v)) Fail(std::string(what) + ": \"" + s + "\" is not a number");
        return v;
    }
    std::string file_;
    int line_;
    // Index of the next word not yet taken; it only moves forward, so positional words must be
    // read in the order they are written.
    size_t next_ = 0;
    std::set<std::string> used_;
};

// Splits a line into words; "quoted text" is one word, # outside quotes ends the line.
std::vector<std::string> Tokens(const std::string& line, const Statement& st) {
    std::vector<std::string> out;
    std::string cur;
    // `any` records that a word has begun even if it has no characters yet, so "" yields an empty
    // word while a run of spaces yields none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (quoted) {
            // A closing quote does not end the word; only a space, tab, carriage return, # or the
            // end of the line does. So key="two words" stays one token, with the quotes dropped.
            if (c == '"') quoted = false;
            else cur += c;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            quoted = any = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (quoted) st.Fail("a quote is not closed");
    if (any) out.push_back(cur);
    return out;
}

// Reads the values of one piece and appends it only after Done has passed. Positional words are
// taken in the order of the calls below, and the limits are checked here so that an error can name
// the line.
void ReadPiece(Statement& st, PieceKind kind, LevelDescription& level) {
    TrackPiece p;
    p.kind = kind;
    p.line = st.line();
    // Left is -1 and right +1, the sign that a curve's angle carries. Unlike a bare Choice, the
    // word is required.
    auto side = [&st]() {
        std::string s = st.Choice({"left", "right"});
        if (s.empty()) st.Fail("\"" + st.keyword + "\" needs left or right");
        return s == "left" ? -1.0f : 1.0f;
    };
    switch (kind) {
        case PieceKind::Straight:
        case PieceKind::Tunnel:
        case PieceKind::Bridge:
            p.length = st.Positive("length", st.Number("a length in metres"));
            break;
        case PieceKind::Curve: {
            // "bank" and "curve" share this case and differ only in the default tilt. "bank left
            // 90" gives angle -90, radius 40 and bank 25; "curve left 90" gives the same with bank
            // 0.
            bool banked = st.keyword == "bank";
            float s = side();
            p.angle = s * st.Positive("angle", st.Number("an angle in degrees"));
            if (std::fabs(p.angle) > 180) st.Fail("a curve turns at most 180 degrees");
            p.radius = st.Positive("r", st.Option("r", 40));
            p.bank = st.Option("bank", banked ? 25.0f : 0.0f);
            if (p.bank < 0 || p.bank > 45) st.Fail("bank must be 0..45 degrees");
            break;
        }
        case PieceKind::Ramp: {
            std::string dir = st.Choice({"up", "down"});
            p.length = st.Positive("length", st.Number("a length in metres"));
            float h = st.Number("a height in metres");
            // With a direction word the sign of the height is ignored: "ramp down 20 5" and "ramp
            // down 20 -5" both give a rise of -5. Without one, the sign as written decides.
            if (dir == "down") h = -std::fabs(h);
            if (dir == "up") h = std::fabs(h);
            // The limit holds for climbs and descents alike: a ramp of length 20 may change height
            // by at most 12 m.
            if (std::fabs(h) > p.length * 0.6f) st.Fail("too steep: a ramp climbs at most 0.6 m per metre");
            p.rise = h;
            break;
        }
        case PieceKind::Kicker:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.angle = st.Option("angle", 20);
            if (p.angle <= 0 || p.angle > 40) st.Fail("angle must be 1..40 degrees");
            break;
        case PieceKind::Gap:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.drop = st.Option("drop", 0);
            break;
        case PieceKind::Tabletop:
            p.length = st.Positive("length", st.Number("the length of the top in metres"));
            p.height = st.Positive("h", st.Option("h", 2));
            break;
        case PieceKind::Loop:
            // The radius may be left out: "loop" alone gets 10.
            p.radius = st.Positive("radius", st.NumberOr("a radius in metres", 10));
            p.shift = st.Option("shift", -1);
            break;
        case PieceKind::Halfpipe:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.height = st.Positive("h", st.Option("h", 2.5f));
            break;
        case PieceKind::Beam:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.width = st.Positive("w", st.Option("w", 1.4f));
            break;
        case PieceKind::Steps:
            // The cast drops the fraction before the range check, so 4.7 becomes 4 steps and 0.5
            // becomes 0 and is refused.
            p.count = static_cast<int>(st.Number("a number of steps"));
            if (p.count < 1 || p.count > 40) st.Fail("steps: 1..40 steps");
            // Not wrapped in Positive, unlike the heights of the other pieces, so zero and
            // negative values of h are accepted here.
            p.height = st.Option("h", 0.3f);
            p.length = st.Positive("len", st.Option("len", 3));
            break;
        case PieceKind::Containers:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.count = static_cast<int>(st.Option("stack", 2));
            if (p.count < 1 || p.count > 6) st.Fail("stack must be 1..6 containers");
            break;
        case PieceKind::Launch:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.drop = st.Positive("drop", st.Option("drop", 60));
            break;
        case PieceKind::Flight:
            p.length = st.Positive("length", st.Number("a length in metres"));
            p.drop = st.Option("drop", 0);
            if (p.drop < 0) st.Fail("drop must be zero or more: a flight ends lower than it starts");
            // Looks at the last piece read, not the last line, so markers may stand between a
            // launch and its flight. The empty test comes first because back() on an empty vector
            // is undefined.
            if (!level.pieces.empty() && level.pieces.back().kind != PieceKind::Launch)
                st.Fail("a flight starts from a launch lip: put a launch before it");
            if (level.pieces.empty()) st.Fail("a flight starts from a launch lip: put a launch before it");
            break;
        case PieceKind::Landing:
            p.length = st.Positive("length", st.Number("a length in metres"));
            if (level.pieces.empty() || level.pieces.back().kind != PieceKind::Flight)
                st.Fail("a landing ends a flight: put a flight before it");
            break;
    }
    if (kind == PieceKind::Landing) p.width = st.Option("w", 30);
    else if (kind != PieceKind::Beam) p.width = st.Option("w", 0);
    if (p.width < 0) st.Fail("w must be above zero");
    st.Done();
    level.pieces.push_back(p);
}

// Reads one marker and appends it after Done. Fields are shared between kinds: length holds a
// ring's r as well as a stunt's len, time a flip's duration or a stunt's delay, and count a flip's
// turns or a number of crates.
void ReadMarker(Statement& st, MarkerKind kind, LevelDescription& level) {
    TrackMarker m;
    m.kind = kind;
    m.line = st.line();
    // The number of pieces read before this line: 0 for a marker above the first piece, 3 for one
    // after the third. Moving a marker line past a piece line therefore moves the marker along the
    // track.
    m.afterPiece = static_cast<int>(level.pieces.size());
    // The name is the first positional word of a prop, so it must be taken before the left or
    // right looked for further down.
    if (kind == MarkerKind::Prop) m.name = st.Text("a prop name");
    m.ahead = st.Option("ahead", 0);
    m.x = st.Option("x", 0);
    switch (kind) {
        case MarkerKind::Flip:
            m.count = static_cast<int>(st.Option("count", 1));
            if (m.count < 1 || m.count > 4) st.Fail("count must be 1..4 turns");
            // The default grows with the turns: count=2 without a time gives 2.2. That is why
            // count is read first.
            m.time = st.Positive("time", st.Option("time", 1.1f * m.count));
            // The word is optional, and its mere presence sets the flag.
            m.backwards = !st.Choice({"back"}).empty();
            break;
        case MarkerKind::Stunt:
            m.length = st.Positive("len", st.Option("len", 12));
            m.time = st.Option("delay", 0.6f);
            break;
        case MarkerKind::Star:
            m.y = st.Option("y", 1.2f);
            break;
        case MarkerKind::Ring:
            m.y = st.Option("y", 0);
            m.length = st.Positive("r", st.Option("r", 5));
            break;
        case MarkerKind::Finish:
            m.name = st.TextOption("outro", "orbit");
            break;
        case MarkerKind::Crates:
            m.count = static_cast<int>(st.Option("n", 6));
            if (m.count < 1 || m.count > 30) st.Fail("n must be 1..30 crates");
            break;
        case MarkerKind::Prop:
            m.y = st.Option("y", 0);
            m.yaw = st.Option("yaw", 0);
            m.scale = st.Positive("scale", st.Option("scale", 1));
            if (std::string s = st.Choice({"left", "right"}); !s.empty()) {
                // A side word with no x, or with x=0, puts the prop 14 out, so "left" alone gives
                // -14. With x=8, "left" gives -8.
                if (m.x == 0) m.x = 14;
                if (s == "left") m.x = -std::fabs(m.x);
            }
            break;
        case MarkerKind::Mover:
            m.length = st.Positive("len", st.Option("len", 2.5f));
            m.height = st.Positive("h", st.Option("h", 1.6f));
            m.amplitude = st.Positive("amp", st.Option("amp", 1.2f));
            m.frequency = st.Positive("freq", st.Option("freq", 0.5f));
            m.name = st.Choice({"left", "right"});  // the half of the deck it presses
            if (m.name.empty()) m.name = "right";
            break;
        // Start, checkpoint and glider take only the ahead and x read above; any other option on
        // them is refused by Done.
        default:
            break;
    }
    st.Done();
    level.markers.push_back(m);
}

// The keywords that open a piece line. The map is built on the first call and reused, and Parse
// looks here before it tries the markers.
const std::map<std::string, PieceKind>& PieceWords() {
    static const std::map<std::string, PieceKind> words = {
        {"straight", PieceKind::Straight}, {"curve", PieceKind::Curve},
        {"bank", PieceKind::Curve},        {"ramp", PieceKind::Ramp},
        {"kicker", PieceKind::Kicker},     {"gap", PieceKind::Gap},
        {"tabletop", PieceKind::Tabletop}, {"loop", PieceKind::Loop},
        {"halfpipe", PieceKind::Halfpipe}, {"beam", PieceKind::Beam},
        {"bridge", PieceKind::Bridge},     {"steps", PieceKind::Steps},
        {"tunnel", PieceKind::Tunnel},     {"containers", PieceKind::Containers},
        {"launch", PieceKind::Launch},     {"flight", PieceKind::Flight},
        {"landing", PieceKind::Landing},
    };
    return words;
}

const std::map<std::string, MarkerKind>& MarkerWords() {
    static const std::map<std::string, MarkerKind> words = {
        {"start", MarkerKind::Start},   {"checkpoint", MarkerKind::Checkpoint},
        {"flip", MarkerKind::Flip},     {"stunt", MarkerKind::Stunt},
        {"star", MarkerKind::Star},     {"finish", MarkerKind::Finish},
        {"crates", MarkerKind::Crates}, {"prop", MarkerKind::Prop},
        {"mover", MarkerKind::Mover},   {"glider", MarkerKind::Glider},
        {"ring", MarkerKind::Ring},
    };
    return words;
}

}  // namespace

LevelDescription LevelFileParser::Parse(const std::string& text, const std::string& file) {
    LevelDescription level;
    level.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool haveStars = false, haveTheme = false;
    while (std::getline(in, raw)) {
        ++lineNo;
        Statement st(file, lineNo);
        std::vector<std::string> tokens = Tokens(raw, st);
        // Blank lines and lines with only a # comment yield no tokens. They have been counted
        // already, so line numbers in messages match the file.
        if (tokens.empty()) continue;
        st.keyword = tokens[0];
        for (size_t i = 1; i < tokens.size(); ++i) {
            // The first = splits the token, so a value may itself hold one: a=b=c is key a with
            // value b=c. The keyword, token 0, is never split.
            size_t eq = tokens[i].find('=');
            if (eq == std::string::npos) {
                st.words.push_back(tokens[i]);
            } else {
                std::string key = tokens[i].substr(0, eq);
                // Refuses a repeated key here, because the map would otherwise keep only the later
                // value without a word.
                if (key.empty() || st.options.count(key)) st.Fail("option \"" + tokens[i] + "\" is empty or repeated");
                st.options[key] = tokens[i].substr(eq + 1);
            }
        }
        const std::string& k = st.keyword;
        if (auto p = PieceWords().find(k); p != PieceWords().end()) {
            ReadPiece(st, p->second, level);
        } else if (auto m = MarkerWords().find(k); m != MarkerWords().end()) {
            ReadMarker(st, m->second, level);
        } else if (k == "name") {
            level.name = st.Text("the level's name");
            st.Done();
        } else if (k == "note") {
            level.note = st.Text("a note");
            st.Done();
        } else if (k == "theme") {
            level.theme = st.Text("a theme");
            haveTheme = true;
            st.Done();
        } else if (k == "stars") {
            level.star3Time = st.Positive("three-star time", st.Number("three times in seconds"));
            level.star2Time = st.Positive("two-star time", st.Number("three times in seconds"));
            level.star1Time = st.Positive("one-star time", st.Number("three times in seconds"));
            // Strictly rising, so equal times are refused too: "stars 40 50 65" passes, "stars 40
            // 40 65" does not.
            if (!(level.star3Time < level.star2Time && level.star2Time < level.star1Time))
                st.Fail("star times run from three stars to one: each longer than the one before");
            haveStars = true;
            st.Done();
        } else if (k == "intro") {
            level.intro = st.Text("an intro style (flyover)");
            if (level.intro != "flyover") st.Fail("unknown intro \"" + level.intro + "\" (flyover)");
            st.Done();
        } else if (k == "width") {
            level.width = st.Positive("width", st.Number("a width in metres"));
            st.Done();
        } else if (k == "seed") {
            level.seed = static_cast<int>(st.Number("a number"));
            st.Done();
        } else {
            st.Fail("unknown word \"" + k + "\" (not a piece, a marker or a setting)");
        }
    }
    // These problems belong to no single line, so the message carries the file name alone.
    auto fail = [&file](const std::string& problem) { throw LoadError(file + ": " + problem); };
    if (!haveTheme) fail("the level has no theme");
    if (!haveStars) fail("the level has no star times");
    if (level.pieces.empty()) fail("the level has no track pieces");
    int starts = 0, finishes = 0;
    for (const TrackMarker& m : level.markers) {
        if (m.kind == MarkerKind::Start) ++starts;
        if (m.kind == MarkerKind::Finish) ++finishes;
    }
    if (finishes == 0) fail("the level has no finish");
    // A finish is required, while a start marker may be left out; more than one of either is an
    // error.
    if (finishes > 1 || starts > 1) fail("a level has one start and one finish");
    return level;
}

LevelDescription LevelFileParser::ParseFile(const std::string& path) {
    std::ifstream in(path);
    // An empty file does open; it then fails in Parse for having no theme.
    if (!in) throw LoadError(path + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    // The path doubles as the name shown in messages and is kept in the level's file field.
    return Parse(ss.str(), path);
}

}  // namespace nr
