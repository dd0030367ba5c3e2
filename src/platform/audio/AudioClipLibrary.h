#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"

namespace nr {

// Clips by the names scene data gives them, made once and shared:
//   "audio/theme.ogg" or {"file": "audio/theme.ogg"}     a WAV or Ogg file under assets/
//   {"synth": "engine", "note": "idle"|"low"|"high", "frequency": Hz, "seconds": s}
//   {"synth": "crash" | "skid" | "landing", "seconds": s, "seed": n}
//   {"synth": "click", "frequency": Hz, "seconds": s}
//   {"synth": "jingle", "kind": "win"|"lose"|"collect"|"checkpoint"|"countdown"|"go"|"unlock"}
//   {"synth": "notes", "notes": [MIDI numbers], "noteSeconds": s}
//   {"synth": "music", "style": "menu"|"career"|"highway"|"funmode"|"race", "bars": n,
//    "bpm": beats per minute, "seed": n}
//   {"synth": "noise", "seconds", "attack", "decay", "lowpass", "highpass", "loop", "seed"}
//   {"synth": "tone", "frequency": Hz, "seconds": s, "wave": "sine"|"square"|"saw"|"triangle",
//    "decay": s}
// Any synth may also carry "name". Unknown synths and parameters are errors.
class AudioClipLibrary {
public:
    // The clip for a description; null with *error (one sentence naming the problem) if it
    // cannot be made.
    static AudioClipRef Get(const nlohmann::json& desc, std::string* error);
    // A sound file by path (relative paths are under assets/).
    static AudioClipRef GetFile(const std::string& path, std::string* error);
    // Forgets every cached clip (clips still in use stay alive with their users).
    static void Clear();
};

}  // namespace nr
