#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/object/FieldCodec.h"

namespace nr {

// Clip fields in scene data: a file we ship ("audio/music.ogg", relative to assets/), or a clip
// the game synthesizes ({"synth": "engine", "note": "idle"}; see AudioClipLibrary), or null.
template <>
struct FieldCodec<AudioClipRef> {
    static const char* Kind() { return "audio clip"; }
    static void Read(AudioClipRef& f, const nlohmann::json& v, LoadContext& ctx);
    static nlohmann::json Write(const AudioClipRef& f);
};

}  // namespace nr
