#pragma once
#include <string>

namespace nr {

// One sound the game started, as the headless audio device records it for tests and reports.
struct PlayedSound {
    std::string clip;     // the clip's name
    std::string source;   // object path of the playing AudioSource
    float volume = 1.0f;  // source volume × one-shot volume scale
    float pitch = 1.0f;
    bool oneShot = false;
    bool loop = false;
    double time = 0;  // Time::time (scaled game seconds) when it started
};

}  // namespace nr
