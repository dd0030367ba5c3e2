/*
 * Turns a scene's description of a sound into a shared clip. Get looks the description up by its
 * JSON text and, on a miss, decodes a file or lets Synthesize choose a generator, with Params
 * checking what the description holds. WithName then attaches the name and source, and the result
 * is cached. Problems travel as Bad exceptions and leave Get as a null clip with a message. The
 * field codec reads through Get and writes the stored source back, so a source must stay something
 * Get accepts.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSynth.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"

namespace nr {

namespace {

using nlohmann::json;

// Carries the sentence shown to whoever wrote the description. Get catches it, so the helpers
// below can throw from any depth without passing an error pointer along.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The cache holds a strong reference, so a clip stays in memory until Clear even when nobody else
// uses it.
std::map<std::string, AudioClipRef>& Cache() {
    static std::map<std::string, AudioClipRef> cache;
    return cache;
}

// Reads the parameters of one synth, rejecting any it does not know.
class Params {
public:
    // Keeps a reference to desc, which must outlive this object. Names are checked here, before
    // any value is read: a "volume" given to "click" fails with the list "frequency, name,
    // seconds". A new parameter must therefore be added to the known set as well as read.
    Params(const json& desc, std::string synth, std::set<std::string> known)
        : desc_(desc), synth_(std::move(synth)), known_(std::move(known)) {
        known_.insert({"synth", "name"});
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (!known_.count(it.key())) {
                std::string list;
                for (const std::string& k : known_)
                    if (k != "synth") list += (list.empty() ? "" : ", ") + k;
                throw Bad(fmt::format("unknown parameter \"{}\" for synth \"{}\" (known: {})", it.key(), synth_, list));
            }
    }
    // Returns def unchecked when the key is absent, so a default may lie outside lo..hi. A given
    // value must lie within the limits, both included; the negated test also rejects NaN. The
    // contains test has to come first, because indexing a const json with a missing key is
    // undefined.
    float Number(const char* key, float def, float lo, float hi) const {
        if (!desc_.contains(key)) return def;
        const json& v = desc_[key];
        if (!v.is_number()) throw Bad(fmt::format("synth \"{}\": \"{}\" must be a number", synth_, key));
        float f = v.get<float>();
        if (!(f >= lo && f <= hi))
            throw Bad(fmt::format("synth \"{}\": \"{}\" = {} is outside {}..{}", synth_, key, f, lo, hi));
        return f;
    }
    bool Flag(const char* key, bool def) const {
        if (!desc_.contains(key)) return def;
        if (!desc_[key].is_boolean()) throw Bad(fmt::format("synth \"{}\": \"{}\" must be true or false", synth_, key));
        return desc_[key].get<bool>();
    }
    // Compares the text with each option and returns at the first match. The list of names is
    // built along the way, so it is complete by the time the error needs it. A value that is not a
    // text matches nothing and gets the same message.
    template <class E>
    E Choice(const char* key, E def, const std::vector<std::pair<const char*, E>>& options) const {
        if (!desc_.contains(key)) return def;
        const json& v = desc_[key];
        std::string list;
        for (auto& [n, e] : options) {
            if (v.is_string() && v.get<std::string>() == n) return e;
            list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        }
        throw Bad(fmt::format("synth \"{}\": \"{}\" must be one of {}; got {}", synth_, key, list, v.dump()));
    }
    const json& desc() const { return desc_; }

private:
    const json& desc_;
    std::string synth_;
    std::set<std::string> known_;
};

// Expects an object that has a "synth" key, which Get has checked. Each branch builds its Params
// first, so a misspelled parameter fails before any sound is generated.
AudioClipRef Synthesize(const json& desc) {
    if (!desc["synth"].is_string()) throw Bad("\"synth\" must be a text naming the sound");
    const std::string synth = desc["synth"].get<std::string>();
    using S = AudioSynth;
    if (synth == "engine") {
        Params p(desc, synth, {"note", "frequency", "seconds"});
        auto note = p.Choice<S::EngineNote>(
            "note", S::EngineNote::Low,
            {{"idle", S::EngineNote::Idle}, {"low", S::EngineNote::Low}, {"high", S::EngineNote::High}});
        // Leaving out "frequency" passes 0 to the generator, while writing 0 in the scene is an
        // error because the range starts at 10.
        return S::Engine(note, p.Number("frequency", 0, 10, 2000), p.Number("seconds", 1, 0.05f, 30));
    }
    if (synth == "crash" || synth == "skid" || synth == "landing") {
        Params p(desc, synth, {"seconds", "seed"});
        // The three sounds share their parameters but differ in default length and limits. The cap
        // of 1e9 keeps the seed within uint32_t, whose largest value is about 4.29e9.
        auto seed = static_cast<uint32_t>(p.Number("seed", 1, 0, 1e9f));
        if (synth == "crash") return S::Crash(p.Number("seconds", 1.2f, 0.05f, 10), seed);
        if (synth == "skid") return S::Skid(p.Number("seconds", 1.0f, 0.1f, 10), seed);
        return S::Landing(p.Number("seconds", 0.35f, 0.05f, 5), seed);
    }
    if (synth == "click") {
        Params p(desc, synth, {"frequency", "seconds"});
        return S::Click(p.Number("frequency", 1800, 50, 15000), p.Number("seconds", 0.03f, 0.005f, 1));
    }
    if (synth == "jingle") {
        Params p(desc, synth, {"kind"});
        // "kind" is required, so the Win default passed to Choice below is never used.
        if (!desc.contains("kind")) throw Bad("synth \"jingle\" needs a \"kind\"");
        return S::MakeJingle(p.Choice<S::Jingle>("kind", S::Jingle::Win,
                                                 {{"win", S::Jingle::Win},
                                                  {"lose", S::Jingle::Lose},
                                                  {"collect", S::Jingle::Collect},
                                                  {"checkpoint", S::Jingle::Checkpoint},
                                                  {"countdown", S::Jingle::Countdown},
                                                  {"go", S::Jingle::Go},
                                                  {"unlock", S::Jingle::Unlock}}));
    }
    if (synth == "notes") {
        Params p(desc, synth, {"notes", "noteSeconds"});
        // An empty list is refused too. The tests run left to right, so "notes" is only indexed
        // once it is known to exist.
        if (!desc.contains("notes") || !desc["notes"].is_array() || desc["notes"].empty())
            throw Bad("synth \"notes\" needs \"notes\": a list of MIDI note numbers");
        std::vector<int> notes;
        for (const json& n : desc["notes"]) {
            if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() > 127)
                throw Bad(fmt::format("synth \"notes\": {} is not a MIDI note number (0..127)", n.dump()));
            notes.push_back(n.get<int>());
        }
        return S::Notes(notes, p.Number("noteSeconds", 0.12f, 0.01f, 5), "notes");
    }
    if (synth == "music") {
        Params p(desc, synth, {"style", "bars", "bpm", "seed"});
        auto style = p.Choice<S::MusicStyle>("style", S::MusicStyle::Menu,
                                             {{"menu", S::MusicStyle::Menu},
                                              {"career", S::MusicStyle::Career},
                                              {"highway", S::MusicStyle::Highway},
                                              {"funmode", S::MusicStyle::FunMode},
                                              {"race", S::MusicStyle::Race}});
        // The cast drops a fraction, so "bars": 4.7 gives 4. A bpm of 0 is both the default and an
        // allowed value.
        return S::Music(style, static_cast<int>(p.Number("bars", 8, 1, 64)), p.Number("bpm", 0, 0, 300),
                        static_cast<uint32_t>(p.Number("seed", 1, 0, 1e9f)));
    }
    if (synth == "noise") {
        Params p(desc, synth, {"seconds", "attack", "decay", "lowpass", "highpass", "loop", "seed"});
        // Length, attack and decay fall back to the defaults of NoiseParams; the filters, loop and
        // seed take theirs from the calls here.
        S::NoiseParams n;
        n.seconds = p.Number("seconds", n.seconds, 0.005f, 30);
        n.attack = p.Number("attack", n.attack, 0, 10);
        n.decay = p.Number("decay", n.decay, 0, 30);
        n.lowpass = p.Number("lowpass", 0, 0, 22000);
        n.highpass = p.Number("highpass", 0, 0, 22000);
        n.loop = p.Flag("loop", false);
        n.seed = static_cast<uint32_t>(p.Number("seed", 1, 0, 1e9f));
        return S::Noise(n);
    }
    if (synth == "tone") {
        Params p(desc, synth, {"frequency", "seconds", "wave", "decay"});
        auto wave = p.Choice<S::Wave>("wave", S::Wave::Sine,
                                      {{"sine", S::Wave::Sine},
                                       {"square", S::Wave::Square},
                                       {"saw", S::Wave::Saw},
                                       {"triangle", S::Wave::Triangle}});
        return S::Tone(p.Number("frequency", 440, 10, 20000), p.Number("seconds", 0.5f, 0.005f, 30), wave,
                       p.Number("decay", 0, 0, 30));
    }
    throw Bad(
        fmt::format("unknown synth \"{}\" (known: engine, crash, skid, landing, click, jingle, notes, music, "
                    "noise, tone)",
                    synth));
}

// Clips are shared as const, so the name and source go onto a new clip with a copy of the samples.
// The copy has its own id, and it is the one cached and handed out. Without a "name" in an object,
// the name from the decoder or generator stays.
AudioClipRef WithName(AudioClipRef clip, const json& desc, const std::string& source) {
    std::string name = clip->name();
    if (desc.is_object() && desc.contains("name")) {
        if (!desc["name"].is_string()) throw Bad("\"name\" must be a text");
        name = desc["name"].get<std::string>();
    }
    auto named = std::make_shared<AudioClip>(name, clip->frequency(), clip->data());
    named->source = source;
    return named;
}

}  // namespace

NR_STATIC_RESET(AudioClipLibrary, { AudioClipLibrary::Clear(); });

void AudioClipLibrary::Clear() { Cache().clear(); }

AudioClipRef AudioClipLibrary::GetFile(const std::string& path, std::string* error) { return Get(json(path), error); }

AudioClipRef AudioClipLibrary::Get(const json& desc, std::string* error) {
    // Objects dump with sorted keys, so the order in which a scene writes them does not matter. A
    // plain path and {"file": path} dump differently and are cached as separate clips. Failures
    // are not stored, so the next request tries again.
    const std::string key = desc.dump();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    try {
        AudioClipRef clip;
        std::string path;
        if (desc.is_string()) {
            path = desc.get<std::string>();
        } else if (desc.is_object() && desc.contains("file")) {
            // "file" wins over "synth": an object with both ends up here and is refused for the
            // extra field.
            for (auto it = desc.begin(); it != desc.end(); ++it)
                if (it.key() != "file" && it.key() != "name")
                    throw Bad(fmt::format("unknown field \"{}\" beside \"file\"", it.key()));
            if (!desc["file"].is_string()) throw Bad("\"file\" must be a path");
            path = desc["file"].get<std::string>();
        } else if (desc.is_object() && desc.contains("synth")) {
            clip = Synthesize(desc);
        } else {
            throw Bad("expected a sound file path or {\"synth\": ...}, got " + key);
        }
        if (!clip) {
            if (path.empty()) throw Bad("the sound file path is empty");
            // An absolute path is used as it is. The clip is named after the file without folder
            // or extension, so "audio/theme.ogg" becomes "theme".
            std::string full = std::filesystem::path(path).is_absolute() ? path : AssetPaths::Resolve(path);
            std::string why;
            clip = AudioDecoder::DecodeFile(full, std::filesystem::path(path).stem().string(), &why);
            if (!clip) throw Bad(why);
        }
        // A plain path is kept as written, unresolved, and an object as its JSON text; Write tells
        // the two apart by the leading brace.
        clip = WithName(clip, desc, desc.is_string() ? path : key);
        Cache()[key] = clip;
        return clip;
    } catch (const Bad& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

void FieldCodec<AudioClipRef>::Read(AudioClipRef& f, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_null()) {
        f.reset();
        return;
    }
    std::string error;
    // On failure the field ends up null, whatever it held before, and the load context gets the
    // reason.
    f = AudioClipLibrary::Get(v, &error);
    if (!f) ctx.Fail("audio clip: " + error);
}

// A clip without a source is written as null, since there is no description to load it from again.
nlohmann::json FieldCodec<AudioClipRef>::Write(const AudioClipRef& f) {
    if (!f || f->source.empty()) return nullptr;
    if (f->source.front() == '{') return nlohmann::json::parse(f->source, nullptr, false);
    return f->source;
}

}  // namespace nr
